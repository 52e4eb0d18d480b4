#pragma once
// Links that open the game. A link is handed over as the full text it
// arrived with; links that arrive before anyone listens wait until the
// first listener subscribes, as a phone hands the link that started the
// application to the code that asks for it.
//
// On the desktop links arrive from the command line (--link URL) and from
// session scripts; both call Deliver.
#include <functional>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace gp {

class DeepLinks final {
public:
    // Listens to links; links waiting are delivered to it now, in order.
    int Subscribe(std::function<void(const std::string& link)> listener);
    void Unsubscribe(int id);
    // A link arrives: to the listeners, or kept until the first one comes.
    void Deliver(const std::string& link);
    size_t Waiting() const { return waiting_.size(); }
    void Clear();


private:
    Event<std::string> received_;
    std::vector<std::string> waiting_;
};

}  // namespace gp

#pragma once
// The push-messaging service: a registration token for this installation,
// and messages sent to it.
#include <string>

#include "platform/Event.h"

namespace gp {

struct PushMessage {
    std::string from;  // the sender
    std::string body;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    // Starts the service; tokens and messages arrive on the events below.
    virtual void Start() = 0;

    Event<std::string> onTokenReceived;
    Event<PushMessage> onMessageReceived;

};

}  // namespace gp

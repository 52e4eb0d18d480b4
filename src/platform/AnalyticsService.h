#pragma once
// The analytics service: named events, some with one integer parameter.
// Fire and forget; a failure never reaches the caller.
#include <string>

namespace gp {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, int value) = 0;

};

}  // namespace gp

// What the automation driver watches of print jobs: each call of a job's
// abort procedure, where a script may act as the user while the page is
// produced, and each job delivered.
#pragma once
#include <functional>
#include <string>

namespace print {

struct JobObserver {
    std::function<void()> polling;  // just before the abort procedure is called
    std::function<void(const std::string& destination)> printed;
};

void setJobObserver(JobObserver observer);

}  // namespace print

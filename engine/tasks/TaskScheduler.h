#pragma once
// Steps every started task once a frame, in the order they were started.
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/time/Time.h"

namespace gw {

class TaskScheduler {
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    TaskHandle Start(Component* owner, Task task);
    void ResumeReady(const TimeState& time);
    size_t runningCount() const;

    // Ends a task: at once, or when it next suspends if it is running now.
    static void Kill(TaskState& state);

private:
    void Step(TaskState& state);
    void Finish(TaskState& state);
    static bool Ready(const Task::promise_type& p, const TimeState& t);

    std::vector<std::shared_ptr<TaskState>> states_;
};

}  // namespace gw

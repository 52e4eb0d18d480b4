#pragma once
// Routines: C++20 coroutines started by a component and owned by it. They
// end when their owner is destroyed or its object is switched off. The
// first part of a routine runs at once, inside the call that starts it.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.5f);
//       co_await NextFixedStep();
//       co_await WaitUntil([this] { return ready; });
//   }
//
// Awaiters are plain classes with constructors (g++ 12 destroys brace-built
// temporaries with non-trivial members twice inside co_await). Lambdas used
// in co_await should capture only `this`, ids or references.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace gp {

class Scene;

enum class WaitKind : uint8_t { None, Frame, FixedStep, Seconds, EndOfFrame, Until, While };

class Routine final {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float resumeAt = 0;         // for Seconds: scene time to resume at
        int64_t stamp = 0;          // frame / step / pass at which it suspended
        std::function<bool()> predicate;
        bool done = false;
        Scene* scene = nullptr;     // the scene that runs it

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool Valid() const { return bool(h_); }

private:
    Handle h_;
};

// Identifies a started routine; 0 is none.
using RoutineId = uint64_t;

namespace detail {
// The stamps of the scene that runs a routine; implemented by the scene.
int64_t FrameStamp(const Scene* scene);
int64_t StepStamp(const Scene* scene);
int64_t PassStamp(const Scene* scene);
float SceneTime(const Scene* scene);
bool RoutineFinished(const Scene* scene, RoutineId id);
}  // namespace detail

class WaitAwaiterBase {
public:
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resumes after the Update of the next frame.
class NextFrame final : public WaitAwaiterBase {
public:
    NextFrame() {}
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Frame;
        h.promise().stamp = detail::FrameStamp(h.promise().scene);
    }
};

// Resumes right after the next physics step (after its contact callbacks).
class NextFixedStep final : public WaitAwaiterBase {
public:
    NextFixedStep() {}
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::FixedStep;
        h.promise().stamp = detail::StepStamp(h.promise().scene);
    }
};

// Resumes at the first frame whose time is at least now + seconds.
class WaitSeconds final : public WaitAwaiterBase {
public:
    explicit WaitSeconds(float seconds) : seconds_(seconds) {}
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().resumeAt = detail::SceneTime(h.promise().scene) + seconds_;
        h.promise().stamp = detail::PassStamp(h.promise().scene);
    }

private:
    float seconds_;
};

// Resumes after the frame has been drawn.
class EndOfFrame final : public WaitAwaiterBase {
public:
    EndOfFrame() {}
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().stamp = detail::PassStamp(h.promise().scene);
    }
};

// Checked once per frame after Update: resumes when the predicate is true.
class WaitUntil final : public WaitAwaiterBase {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Until;
        h.promise().predicate = std::move(predicate_);
        h.promise().stamp = detail::PassStamp(h.promise().scene);
    }

private:
    std::function<bool()> predicate_;
};

// Checked once per frame after Update: resumes when the predicate is false.
class WaitWhile final : public WaitAwaiterBase {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::While;
        h.promise().predicate = std::move(predicate_);
        h.promise().stamp = detail::PassStamp(h.promise().scene);
    }

private:
    std::function<bool()> predicate_;
};

// Resumes once the routine `id` has finished (or was stopped).
class WaitForRoutine final : public WaitAwaiterBase {
public:
    explicit WaitForRoutine(RoutineId id) : id_(id) {}
    // Goes on at once (false) when the routine has finished already.
    bool await_suspend(Routine::Handle h) {
        const Scene* scene = h.promise().scene;
        if (detail::RoutineFinished(scene, id_)) return false;
        RoutineId id = id_;
        h.promise().wait = WaitKind::Until;
        h.promise().predicate = [scene, id] { return detail::RoutineFinished(scene, id); };
        h.promise().stamp = detail::PassStamp(scene);
        return true;
    }

private:
    RoutineId id_;
};

}  // namespace gp

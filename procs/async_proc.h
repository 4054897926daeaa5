#pragma once
// The interfaces every procedure shares. A screen creates a procedure, starts
// it, and may cancel, resume or pause it from its own thread; the procedure's
// body runs on the procedure's pool and reports through the dispatcher.

namespace zov {

class async_proc {
public:
    virtual ~async_proc() = default;
    // True when a running, paused or waiting task was told to stop.
    virtual bool cancel() = 0;
    // The last task ended on an unexpected failure: it is over, so neither a
    // resume nor a cancel reaches it. Set before that failure is reported, so
    // an owner can tell it from an error that waits for resume.
    virtual bool failed() const { return false; }
    // A task runs, waits or is paused, so a cancel will be answered.
    virtual bool active() const { return true; }
};

class async_resumable : public async_proc {
public:
    // Ends a pause or the wait after an error report.
    virtual void resume() = 0;
};

class async_pauseable : public async_resumable {
public:
    virtual void pause() = 0;
};

} // namespace zov

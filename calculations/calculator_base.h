#pragma once
// The base of every calculation functor: the context of the calculation and
// the work the functor handed to the worker pool. A functor fans its work out
// with chain_on (results collected in queue order through a waiter) or
// chain_helper (results written through a reference argument), and joins it
// before it goes on.
//
// Arguments of queued calls are copied, as by std::thread: pass std::ref or
// std::cref for inputs and outputs the call should share with the caller.

#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "calculations/calculator_base_args.h"
#include "calculations/future_list.h"
#include "calculations/speaker_curves.h"
#include "calculations/worker_threadpool_waiter.h"

namespace zov::calculations {

class calculator_base {
public:
    explicit calculator_base(const calculator_base_args& args)
        : pool(args.pool), logger(args.logger), settings(args.settings), context(args.context),
          stop(args.stop) {}
    calculator_base(const calculator_base&) = delete;
    calculator_base& operator=(const calculator_base&) = delete;
    // Joins the work still queued in `futures`.
    ~calculator_base() = default;

    calculator_base_args args() const { return {pool, logger, settings, context, stop}; }

    worker_threadpool* pool;
    future_list futures;
    named_logger* logger;
    const measurement_settings* settings;
    measurement_context* context;
    const std::atomic<bool>* stop;

    // Throws calculation_stopped once the caller asked to stop.
    void throw_if_stopped() const {
        if (stop != nullptr && stop->load())
            throw calculation_stopped();
    }

protected:
    // Queues F(args...) on the waiter's pool; F is built with this functor's
    // context and its own work is joined before the result is handed over.
    template <class F, class R, class... Args>
    void chain_on(worker_threadpool_waiter<R>& waiter, Args&&... args) {
        calculator_base_args from = this->args();
        from.pool = &waiter.pool;
        waiter.futures.push_back(
            waiter.pool.chain_rt([from, call = std::make_tuple(std::forward<Args>(args)...)]() mutable -> R {
                F functor(from);
                R result = std::apply(functor, call);
                functor.join();
                return result;
            }));
    }

    // Queues F(args...) without a result on this functor's pool; F writes
    // through a reference argument. Joined by join().
    template <class F, class... Args> void chain_helper(Args&&... args) {
        const calculator_base_args from = this->args();
        futures.push_back(pool->chain([from, call = std::make_tuple(std::forward<Args>(args)...)]() mutable {
            if constexpr (std::is_constructible_v<F, const calculator_base_args&>) {
                F functor(from);
                std::apply(functor, call);
                functor.join();
            } else {
                F functor(from.logger);
                std::apply(functor, call);
            }
        }));
    }

public:
    // Waits for everything in `futures` and rethrows the first failure, so a
    // failed step fails the stage instead of leaving a stale output behind.
    void join() {
        if (std::exception_ptr failure = futures.wait_all())
            std::rethrow_exception(failure);
    }

protected:
    // Queues fn() on this functor's pool; joined by join(). fn writes its
    // result where the caller keeps it in place until then.
    template <class Fn> void queue_task(Fn&& fn) { futures.push_back(pool->chain(std::forward<Fn>(fn))); }

    // One task per (speaker, curve): make(who, curve, out) writes out. The
    // output, one entry per input in input order, replaces `output` only when
    // every task succeeded.
    template <class Make>
    void for_each_speaker(speaker_curves& output, const speaker_curves& curves, Make make) {
        speaker_curves results;
        try {
            for (const auto& [who, curve] : curves) {
                CCurve& out = results.insert_or_assign(who, CCurve{});
                queue_task([&make, who = who, &curve = curve, &out] { make(who, curve, out); });
            }
        } catch (...) {
            futures.wait_all(); // nothing queued may outlive `results`
            throw;
        }
        // The entries live in a deque, so the outputs stay put while the tasks run.
        join();
        output = std::move(results);
    }

    // The same per profile: one task per (profile, input) running
    // run(profile, input, out) with a functor of its own.
    template <class Out, class In, class Run>
    dictionary<const speaker_profile*, Out>
    for_each_profile(const dictionary<const speaker_profile*, In>& inputs, Run run) {
        dictionary<const speaker_profile*, Out> results;
        try {
            for (const auto& [profile, input] : inputs) {
                Out& out = results.insert_or_assign(profile, Out{});
                queue_task([&run, profile = profile, &input = input, &out] { run(profile, input, out); });
            }
        } catch (...) {
            futures.wait_all();
            throw;
        }
        join();
        return results;
    }

    // The caller's logger, or the calculation's own when none was given.
    named_logger& log() const;
    // The settings and the context; std::logic_error when the caller gave none.
    const measurement_settings& required_settings() const;
    measurement_context& required_context() const;
    // The value of the device's highest sampling frequency: the rate every
    // model curve and correction filter is designed at.
    double design_rate() const;
};

} // namespace zov::calculations

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// A handle that disconnects one connection; cheap to copy, safe after the signal is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<void> state, std::function<void()> disconnect)
        : state_(std::move(state)), disconnect_(std::move(disconnect)) {}
    void disconnect() {
        if (!state_.expired() && disconnect_)
            disconnect_();
        disconnect_ = nullptr;
    }
    bool valid() const { return !state_.expired() && disconnect_ != nullptr; }

private:
    std::weak_ptr<void> state_;
    std::function<void()> disconnect_;
};

// A synchronous, typed signal. Emission runs over a snapshot of the connections, so a handler may
// connect, disconnect (itself or others) or destroy the signal's owner while it runs.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() = default;

    Connection connect(Handler handler, bool one_shot = false) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        slot->one_shot = one_shot;
        slot->id = ++state_->next_id;
        state_->slots.push_back(slot);
        std::weak_ptr<State> weak = state_;
        uint64_t id = slot->id;
        return Connection(state_, [weak, id] {
            if (auto st = weak.lock())
                st->remove(id);
        });
    }
    Connection connect_one_shot(Handler handler) { return connect(std::move(handler), true); }

    void disconnect_all() {
        for (auto& s : state_->slots)
            s->alive = false;
        state_->slots.clear();
    }
    size_t connection_count() const { return state_->slots.size(); }

    // Inline up to the test, as most signals on hot paths have no handler.
    void emit(Args... args) const {
        if (!state_->slots.empty())
            emit_to_slots(args...);
    }
    void operator()(Args... args) const { emit(args...); }

private:
    void emit_to_slots(Args... args) const {
        // Keep the state alive even if a handler destroys the owner of this signal.
        std::shared_ptr<State> st = state_;
        // The outermost emission reuses the state's snapshot, so a signal sent every frame allocates
        // nothing; one sent from its own handler takes a snapshot of its own.
        std::vector<std::shared_ptr<Slot>> nested;
        const bool outer = !st->emitting;
        std::vector<std::shared_ptr<Slot>>& snapshot = outer ? st->snapshot : nested;
        st->emitting = true;
        snapshot.assign(st->slots.begin(), st->slots.end());
        for (auto& slot : snapshot) {
            if (!slot->alive)
                continue;
            if (slot->one_shot) {
                slot->alive = false;
                st->remove(slot->id);
            }
            slot->handler(args...);
        }
        if (outer) {
            snapshot.clear();
            st->emitting = false;
        }
    }

    struct Slot {
        Handler handler;
        uint64_t id = 0;
        bool one_shot = false;
        bool alive = true;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        std::vector<std::shared_ptr<Slot>> snapshot;
        bool emitting = false;
        uint64_t next_id = 0;
        void remove(uint64_t id) {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->alive = false;
                    slots.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> state_;
};

} // namespace eng

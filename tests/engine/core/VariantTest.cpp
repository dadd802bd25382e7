/*
 * Covers the value type that carries properties and call arguments, calls by method name, and
 * signals. Small local classes stand in for real objects and count what reaches them. The signal
 * tests add up weighted numbers, so the final sum shows which handlers ran.
 */
#include "engine/core/Variant.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Variant, DictionaryKeepsInsertionOrderAndReplacesInPlace) {
    Dictionary d;
    d.set("b", 1);
    d.set("a", 2);
    // Setting a key again must not move it to the end, so "b" is still the first key below.
    d.set("b", 3);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d.keys()[0], Variant("b"));
    EXPECT_EQ(d.get("b"), Variant(3));
    EXPECT_TRUE(d.erase("b"));
    EXPECT_EQ(d.keys()[0], Variant("a"));
}

TEST(Variant, CopiesAreDeep) {
    Variant a = Array{1, Array{2, 3}};
    Variant b = a;
    b.array()[1].array()[0] = 9;
    EXPECT_EQ(a.array()[1].array()[0], Variant(2));
    EXPECT_NE(a, b);
}

TEST(Variant, LenientReaders) {
    EXPECT_EQ(Variant(2.9).as_int(), 2);
    EXPECT_EQ(Variant(3).as_real(), 3.0);
    EXPECT_EQ(Variant("x").as_int(7), 7);
    EXPECT_EQ(Variant(NodePath("%A")).as_string(), "%A");
    EXPECT_EQ((Variant(Array{"a", 1, "b"}).as_string_array()), (StringArray{"a", "b"}));
    EXPECT_EQ(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant(0.5).to_string(), "0.5");
    EXPECT_EQ(Variant(2.0).to_string(), "2.0");
}

namespace {
class Greeter : public Object {
    ENG_CLASS(Greeter, Object)
public:
    static void bind_methods(MethodTable& t) {
        t.bind<&Greeter::greet>("greet");
        t.bind<&Greeter::count>("count");
    }
    std::string greet(const std::string& who, int times) {
        calls += times;
        return "hi " + who;
    }
    int64_t count() const { return calls; }
    int64_t calls = 0;
};
// Binds no methods of its own, so a call to "greet" succeeds only if the lookup goes on to the
// base class.
class LoudGreeter : public Greeter {
    ENG_CLASS(LoudGreeter, Greeter)
};
} // namespace

TEST(Object, CallsByNameThroughTheClassTable) {
    LoudGreeter g;
    EXPECT_TRUE(g.has_method("greet"));
    EXPECT_FALSE(g.has_method("shout"));
    EXPECT_EQ(g.call("greet", {"Mia", 2}), Variant("hi Mia"));
    // The int argument arrived too: greet() added its 2 to calls.
    EXPECT_EQ(g.call("count"), Variant(2));
    EXPECT_TRUE(g.call("shout").is_nil());
    EXPECT_STREQ(g.get_class(), "LoudGreeter");
}

TEST(Signal, HandlerMayDisconnectItselfAndDestroyTheSender) {
    auto owner = std::make_unique<Signal<int>>();
    int seen = 0;
    Connection self;
    // The handler captures the connection by reference because connect() returns it only after the
    // handler has been made.
    self = owner->connect([&](int v) {
        seen += v;
        self.disconnect();
    });
    owner->connect([&](int) { owner.reset(); });
    owner->connect([&](int v) { seen += 10 * v; }); // still runs: emission works on a snapshot
    owner->emit(1);
    EXPECT_EQ(seen, 11);
    EXPECT_FALSE(self.valid());
}

TEST(Signal, OneShotAndReceiverLifetime) {
    Signal<> s;
    int n = 0;
    s.connect_one_shot([&] { ++n; });
    {
        Greeter receiver;
        receiver.connect(s, [&] { n += 100; });
        s.emit();
    }
    s.emit();
    // The first emit adds 1 and 100. By the second, the one-shot handler is used up and the
    // receiver destroyed, so nothing is added.
    EXPECT_EQ(n, 101);
}

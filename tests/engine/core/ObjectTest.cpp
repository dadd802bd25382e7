/*
 * Checks that objects can be read, written and called by name, and that weak handles notice when
 * their object dies. Small classes bind their members into a table per class, and values travel as
 * Variant. Lamp and DeskLamp show how bindings are inherited and overridden, and Counter shows how
 * arguments are converted on the way to a method.
 */
#include "engine/core/Object.h"
#include "engine/core/MethodCache.h"
#include "engine/core/WeakPtr.h"

#include <gtest/gtest.h>

#include <memory>

using namespace eng;

namespace {
class Lamp : public Object {
    ENG_CLASS(Lamp, Object)
public:
    enum class Mode { OFF, ON, BLINK };
    static void bind_methods(MethodTable& t) {
        t.bind_property("level", &Lamp::get_level, &Lamp::set_level);
        // The enum travels as its integer: setting 2 gives BLINK, and reading gives 2 back.
        t.bind_property("mode", &Lamp::get_mode, &Lamp::set_mode);
        t.bind_property("label", &Lamp::get_label, &Lamp::set_label);
        // Bound with a getter only, which makes the property read-only.
        t.bind_property("watts", &Lamp::get_watts);
        t.bind<&Lamp::switch_on>("switch_on");
    }
    double get_level() const { return level; }
    void set_level(double v) { level = v; }
    Mode get_mode() const { return mode; }
    void set_mode(Mode m) { mode = m; }
    const std::string& get_label() const { return label; }
    void set_label(const std::string& s) { label = s; }
    int get_watts() const { return 40; }
    void switch_on() { mode = Mode::ON; }
    double level = 0.0;
    Mode mode = Mode::OFF;
    std::string label;
};
class Counter : public Object {
    ENG_CLASS(Counter, Object)
public:
    static void bind_methods(MethodTable& t) {
        t.bind<&Counter::step>("step");
        t.bind<&Counter::add>("add");
        // A callable added by hand gets the plain Object and the raw arguments, so it has to cast
        // and to return a Variant itself. The cast holds because this table belongs to Counter.
        t.add("reset", [](Object& self, const Array&) {
            static_cast<Counter&>(self).total = 0;
            return Variant();
        });
    }
    void step(const Variant& by, bool twice) { total += by.as_int() * (twice ? 2 : 1); }
    void add(int n) { total += n; }
    int64_t total = 0;
};
class DeskLamp : public Lamp {
    ENG_CLASS(DeskLamp, Lamp)
public:
    // Binds only what differs; the other names are found in Lamp's table.
    static void bind_methods(MethodTable& t) { t.bind_property("watts", &DeskLamp::get_small_watts); }
    int get_small_watts() const { return 5; }
};
} // namespace

TEST(Object, PropertiesByNameThroughTheClassTable) {
    DeskLamp lamp;
    EXPECT_TRUE(lamp.set("level", 0.5));
    EXPECT_TRUE(lamp.set("mode", 2));
    EXPECT_TRUE(lamp.set("label", "desk"));
    EXPECT_EQ(lamp.level, 0.5);
    EXPECT_EQ(lamp.mode, Lamp::Mode::BLINK);
    EXPECT_EQ(lamp.get("label"), Variant("desk"));
    EXPECT_EQ(lamp.get("mode"), Variant(2));
    // The derived class's binding wins; read-only properties refuse writes.
    EXPECT_EQ(lamp.get("watts"), Variant(5));
    EXPECT_FALSE(lamp.set("watts", 100));
    EXPECT_FALSE(lamp.set("missing", 1));
    EXPECT_TRUE(lamp.get("missing").is_nil());
    EXPECT_TRUE(lamp.has_property("level"));
    // Properties and methods are asked for separately: a method's name does not count as a
    // property.
    EXPECT_FALSE(lamp.has_property("switch_on"));
    EXPECT_TRUE(lamp.has_method("switch_on"));
}

TEST(Object, MethodCacheFindsOncePerClassAndSkipsClassesWithoutTheMethod) {
    Lamp a;
    DeskLamp b;
    Object plain;
    MethodCache on("switch_on");
    EXPECT_TRUE(on.call(a, {}));
    // The same cache serves another class here and finds the method that DeskLamp inherits from
    // Lamp.
    EXPECT_TRUE(on.call(b, {}));
    EXPECT_FALSE(on.call(plain, {}));
    EXPECT_EQ(on.find(a), on.find(a));
    EXPECT_EQ(a.mode, Lamp::Mode::ON);
    EXPECT_EQ(b.mode, Lamp::Mode::ON);
}

TEST(Object, InvokersCallBoundAndAddedMethodsWithTheirArguments) {
    Counter counter;
    MethodCache step("step"), add("add"), reset("reset"), missing("missing");
    struct Case {
        MethodCache* method;
        Array args;
        int64_t total;
    };
    // The cases share one counter and must run in this order: 3 doubled is 6, the same again makes
    // 12, 3 undoubled makes 15, and 2.9 cut to 2 makes 17.
    const Case cases[] = {
        {&step, {3, true}, 6}, // arguments of the parameters' own kinds
        {&step, {3, 1}, 12},   // a number read as a truth value
        {&step, {3}, 15},      // a missing argument is its type's default
        {&add, {2.9}, 17},     // converted
        {&reset, {}, 0},       // given to add(), reached through its std::function
    };
    for (const Case& c : cases) {
        MethodTable::Invoker invoker = c.method->find_invoker(counter);
        ASSERT_TRUE(invoker) << c.method->name();
        invoker(counter, c.args);
        EXPECT_EQ(counter.total, c.total) << c.method->name();
    }
    EXPECT_FALSE(missing.find_invoker(counter));
}

TEST(Object, WeakHandlesTurnDeadWithTheObjectEvenWhenTheMemoryIsReused) {
    auto lamp = std::make_unique<Lamp>();
    WeakPtr<Lamp> weak(lamp.get());
    ObjectRef ref(lamp.get());
    // Read before the reset, as the object cannot be asked afterwards.
    uint64_t id = lamp->get_instance_id();
    EXPECT_EQ(weak.get(), lamp.get());
    EXPECT_TRUE(ref);
    lamp.reset();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(ref);
    // A new object in the same slot is another object.
    auto again = std::make_unique<Lamp>();
    // The new lamp may get the old address, so a handle that compared addresses alone would seem
    // alive again. The instance ids differ even then.
    EXPECT_FALSE(weak.is_alive());
    EXPECT_NE(again->get_instance_id(), id);
    EXPECT_FALSE(ObjectRef().is_alive());
    EXPECT_FALSE(ObjectRef(nullptr).is_alive());
}

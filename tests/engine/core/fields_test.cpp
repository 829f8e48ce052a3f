// Field lists written by member names: one line lists fields and operations, each named as its
// member, and they read, write and call like the long form.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace gearbrawl::engine {
namespace {

// Checks that a component's field list becomes a TypeInfo whose entries read, write and call
// members by name, with values passed as text. Lamp, ColouredLamp and Plain use the macro form
// with own, inherited and no members; Dial uses the long form with properties. Tests add a
// component to an object in a scene, fetch its type, and pass a FieldContext holding that scene to
// each set and call.
class Lamp : public Behaviour {
public:
    float blinkPeriod = 0.5f;
    ObjectRef lamp;
    bool reached = false;
    int resets = 0;
    // Counts its calls in resets, which is not listed, so the test can tell that the operation ran
    // on this very object.
    void reset() { ++resets, reached = false; }
    float brightness(float scale) const { return reached ? scale : 0; }

    // Data members and member functions stand in one list; the type info separates them into
    // fields and operations, each in the order written here.
    GB_FIELDS(Lamp, blinkPeriod, lamp, reached, reset, brightness);
};

// A subclass lists what it adds and what it inherits alike.
class ColouredLamp : public Lamp {
public:
    std::string colour = "red";
    GB_FIELDS(ColouredLamp, colour, blinkPeriod, reset);
};

class Plain : public Behaviour {
public:
    GB_FIELDS(Plain);
};

// Keeps the order of the list, which the tests compare too. The views point at the names in the
// type info and own no text.
std::vector<std::string_view> fieldNames(const TypeInfo& t) {
    std::vector<std::string_view> out;
    for (const auto& f : t.fields) out.push_back(f.name);
    return out;
}

std::vector<std::string_view> operationNames(const TypeInfo& t) {
    std::vector<std::string_view> out;
    for (const auto& o : t.operations) out.push_back(o.name);
    return out;
}

TEST(FieldList, OneLineOfMemberNamesListsFieldsAndOperationsNamedAsTheirMembers) {
    Engine e;
    auto& o = e.scene().createObject("Beacon");
    auto& l = o.addComponent<Lamp>();
    const TypeInfo& t = l.type();
    ASSERT_EQ(fieldNames(t), (std::vector<std::string_view>{"blinkPeriod", "lamp", "reached"}));
    ASSERT_EQ(operationNames(t), (std::vector<std::string_view>{"reset", "brightness"}));

    // Carries the scene in which an object name is looked up: setting lamp to the text Beacon
    // finds the object created above.
    FieldContext ctx{&e.scene()};
    ASSERT_TRUE(t.field("blinkPeriod")->set(l, "0.25", ctx));
    EXPECT_EQ(l.blinkPeriod, 0.25f);
    ASSERT_TRUE(t.field("lamp")->set(l, "Beacon", ctx));
    EXPECT_EQ(l.lamp.get(), &o);
    ASSERT_TRUE(t.field("reached")->set(l, "true", ctx));
    std::string result;
    std::vector<std::string> args{"2"};
    // Relies on reached having been set to true just before: the text 2 becomes the float scale
    // and is returned as is. With reached false the result would be 0.
    ASSERT_TRUE(t.operation("brightness")->call(l, args, ctx, &result));
    EXPECT_EQ(result, "2");
    ASSERT_TRUE(t.operation("reset")->call(l, {}, ctx));
    EXPECT_EQ(l.resets, 1);
    EXPECT_EQ(t.field("reached")->get(l), "false");
}

TEST(FieldList, InheritedMembersAndAnEmptyListWork) {
    Engine e;
    auto& o = e.scene().createObject("Beacon");
    auto& c = o.addComponent<ColouredLamp>();
    const TypeInfo& t = c.type();
    // Just what the subclass names appears: lamp, reached and brightness are inherited but not
    // listed again, so they are absent.
    ASSERT_EQ(fieldNames(t), (std::vector<std::string_view>{"colour", "blinkPeriod"}));
    ASSERT_EQ(operationNames(t), (std::vector<std::string_view>{"reset"}));
    FieldContext ctx{&e.scene()};
    ASSERT_TRUE(t.field("blinkPeriod")->set(c, "2", ctx));
    EXPECT_EQ(c.blinkPeriod, 2.0f);

    auto& p = o.addComponent<Plain>();
    EXPECT_TRUE(p.type().fields.empty());
    EXPECT_TRUE(p.type().operations.empty());
}

// A dial whose level is written through its rule (only 0 ... 3 are taken) and whose count of
// accepted writes is read-only.
class Dial : public Behaviour {
public:
    float label = 1;
    int level() const { return level_; }
    // Out-of-range values are dropped without a word to the caller, and writes_ counts accepted
    // values only.
    void level(int v) {
        if (v < 0 || v > 3) return;
        level_ = v;
        ++writes_;
    }
    int writes() const { return writes_; }

    // The overloaded level serves as getter and setter of one property, whose listed name is
    // Level. writes is given a getter alone, which makes it read-only.
    static constexpr auto fields = fieldList(field("label", &Dial::label), property("Level", &Dial::level, &Dial::level),
                                             property("writes", &Dial::writes));

private:
    int level_ = 0;
    int writes_ = 0;
};

TEST(FieldList, APropertyIsWrittenThroughItsRuleAndLeftOutOfFieldCopies) {
    Engine e;
    auto& o = e.scene().createObject("Dial");
    auto& d = o.addComponent<Dial>();
    const TypeInfo& t = d.type();
    ASSERT_EQ(fieldNames(t), (std::vector<std::string_view>{"label", "Level", "writes"}));
    FieldContext ctx{&e.scene()};
    ASSERT_TRUE(t.field("Level")->set(d, "2", ctx));
    EXPECT_EQ(t.field("Level")->get(d), "2");
    ASSERT_TRUE(t.field("Level")->set(d, "9", ctx)) << "the value parses; the rule turns it down";
    EXPECT_EQ(d.level(), 2);
    EXPECT_FALSE(t.field("Level")->set(d, "high", ctx));
    EXPECT_FALSE(t.field("writes")->set(d, "5", ctx)) << "read-only";
    // Of the texts 2, 9 and high, the first alone passed both the parser and the rule, so one
    // write is counted.
    EXPECT_EQ(t.field("writes")->get(d), "1");

    d.label = 7;
    auto& other = e.scene().createObject("Other").addComponent<Dial>();
    // Copies label, a plain field, and skips the properties, so level and writes keep their
    // initial 0.
    ASSERT_TRUE(other.copyFieldsFrom(d));
    EXPECT_EQ(other.label, 7);
    EXPECT_EQ(other.level(), 0) << "a copy of the field values runs no setter";
    EXPECT_EQ(other.writes(), 0);
}

}  // namespace
}  // namespace gearbrawl::engine

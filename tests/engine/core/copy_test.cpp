// Copies of object trees: every reference into the copied tree points into the copy, whether a
// field list names it or not; references out of the tree keep their target.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"

namespace gearbrawl::engine {
namespace {

// Copies object trees with instantiate and compares the references in the copy with the objects
// and components found there by path or index. Part is the component that gets pointed at;
// Unlisted and HandCopied hold the references, one with the default copy constructor and one with
// its own. Tree builds a template with targets on both sides of the holder in copying order,
// because a target that is not copied yet can only be redirected to later. The last tests cover
// live objects, a plain copy outside instantiate, and what references read once their targets are
// destroyed.
class Part : public Behaviour {
public:
    int id = 0;
};

// Holds references of every shape and lists none of them in its field list.
class Unlisted : public Behaviour {
public:
    ObjectRef child;
    ObjectRef self;
    ObjectRef outside;
    Ref<Part> laterPart;    // on an object copied after this one
    Ref<Part> earlierPart;  // on an object copied before this one
    std::vector<ObjectRef> children;
    std::vector<Ref<Part>> parts;
    // References inside an optional, a vector or a Binding are reached through their own copying,
    // since the type around them is not in the field list either.
    std::optional<ObjectRef> maybe;
    Binding onPress;
    int counter = 0;

    // Names the counter alone, so a copy that redirected by walking the field list would leave
    // every reference above pointing at the original.
    GB_FIELDS(Unlisted, counter);
};

// A copy constructor of its own that builds its list by hand, growing it past its capacity so
// the references move while the copy is made, and that makes references from plain pointers.
class HandCopied : public Behaviour {
public:
    std::vector<Ref<Part>> parts;
    ObjectRef target;
    HandCopied() = default;
    // Copies the base first, then builds both members itself, so nothing here relies on a
    // memberwise copy.
    HandCopied(const HandCopied& o) : Behaviour(o) {
        for (const auto& p : o.parts) {
            parts.push_back(p);
            // Asks for capacity to match size, so the next push_back normally has to reallocate
            // and move the references already made. Anything that remembered their old addresses
            // would then be stale.
            parts.shrink_to_fit();
        }
        // Makes a new reference from the raw pointer to the original target instead of copying the
        // reference, so redirection has to work for this constructor as well.
        target = ObjectRef(o.target.get());
    }
};

// Members are initialised in the order they are declared, and the order matters: root must exist
// before add hangs children on it, and holder before second. The result is root with children
// first and holder, and second under holder.
struct Tree {
    std::shared_ptr<GameObject> root = GameObject::createTemplate("Robot");
    // Not a child of root, so it is not copied; its own shared_ptr keeps it alive as the target of
    // references that lead out of the tree.
    std::shared_ptr<GameObject> outside = GameObject::createTemplate("Elsewhere");
    GameObject* first = add("first", *root);
    GameObject* holder = add("holder", *root);
    GameObject* second = add("second", *holder);
    Part* firstPart = &first->addComponent<Part>();
    Unlisted* unlisted = &holder->addComponent<Unlisted>();
    Part* secondPart = &second->addComponent<Part>();

    // The local shared_ptr ends with this function, so the returned pointer stays valid through
    // the parent, which must outlive its use.
    static GameObject* add(const char* name, GameObject& parent) {
        auto o = GameObject::createTemplate(name);
        o->setParent(&parent, false);
        return o.get();
    }
    Tree() {
        firstPart->id = 1;
        secondPart->id = 2;
        Unlisted& u = *unlisted;
        u.child = ObjectRef(second);
        u.self = ObjectRef(holder);
        u.outside = ObjectRef(outside.get());
        u.laterPart = Ref<Part>(secondPart);
        u.earlierPart = Ref<Part>(firstPart);
        u.children = {ObjectRef(first), ObjectRef(second), ObjectRef(outside.get())};
        // Listed in the reverse of the copying order, so the vector mixes a target copied later
        // with one copied earlier, and a swapped pair would show.
        u.parts = {Ref<Part>(secondPart), Ref<Part>(firstPart)};
        u.maybe = ObjectRef(root.get());
        u.onPress.target = ObjectRef(second);
    }
};

TEST(TreeCopy, ReferencesMissingFromTheFieldListPointIntoTheCopy) {
    Engine e;
    Tree t;
    GameObject& copy = e.scene().instantiate(*t.root);
    GameObject* first = copy.findChild("first");
    GameObject* holder = copy.findChild("holder");
    GameObject* second = copy.findChild("holder/second");
    // Stops here if a path is missing, since the lines below dereference all three.
    ASSERT_TRUE(first && holder && second);
    const Unlisted& u = *holder->getComponent<Unlisted>();
    Part* firstPart = first->getComponent<Part>();
    Part* secondPart = second->getComponent<Part>();

    // Plain void pointers let object and component references share one table; just the addresses
    // are compared.
    struct Row {
        const char* shows;
        const void* got;
        const void* expected;
    };
    const Row rows[] = {
        {"an object reference to a child", u.child.get(), second},
        {"an object reference to its own object", u.self.get(), holder},
        {"an object reference out of the tree keeps its target", u.outside.get(), t.outside.get()},
        {"a component reference to a component copied later", u.laterPart.get(), secondPart},
        {"a component reference to a component copied earlier", u.earlierPart.get(), firstPart},
        {"a list of object references, first", u.children[0].get(), first},
        {"a list of object references, second", u.children[1].get(), second},
        {"a list of object references, out of the tree", u.children[2].get(), t.outside.get()},
        {"a list of component references, first", u.parts[0].get(), secondPart},
        {"a list of component references, second", u.parts[1].get(), firstPart},
        {"an optional object reference to the root", u.maybe ? u.maybe->get() : nullptr, &copy},
        {"a bound operation's target", u.onPress.target.get(), second},
    };
    for (const Row& r : rows) EXPECT_EQ(r.got, r.expected) << r.shows;

    EXPECT_EQ(t.unlisted->child.get(), t.second) << "the template keeps its own references";
    EXPECT_EQ(t.unlisted->laterPart.get(), t.secondPart);
}

// Whichever of the two is copied first, its reference leads to a component with no copy yet, while
// the other's leads back to one already made. Both the late and the immediate redirection are
// therefore needed.
TEST(TreeCopy, ComponentReferencesInACycleBothPointIntoTheCopy) {
    class Pair : public Behaviour {
    public:
        Ref<Pair> other;
    };
    Engine e;
    auto root = GameObject::createTemplate("Twins");
    auto child = GameObject::createTemplate("child");
    child->setParent(root.get(), false);
    auto& a = root->addComponent<Pair>();
    auto& b = child->addComponent<Pair>();
    a.other = Ref<Pair>(&b);
    b.other = Ref<Pair>(&a);

    GameObject& copy = e.scene().instantiate(*root);
    Pair* ca = copy.getComponent<Pair>();
    Pair* cb = copy.findChild("child")->getComponent<Pair>();
    EXPECT_EQ(ca->other.get(), cb);
    EXPECT_EQ(cb->other.get(), ca);
}

TEST(TreeCopy, ReferencesMovedOrMadeFromPointersDuringACopyPointIntoTheCopy) {
    Engine e;
    auto root = GameObject::createTemplate("Rack");
    // Raw pointers into the slots; they stay valid because each slot is held by root after
    // setParent.
    std::vector<Part*> parts;
    for (int i = 0; i < 6; ++i) {
        auto slot = GameObject::createTemplate("slot" + std::to_string(i));
        slot->setParent(root.get(), false);
        parts.push_back(&slot->addComponent<Part>());
        parts.back()->id = i;
    }
    auto& holder = root->addComponent<HandCopied>();  // on the root: every part is copied later
    for (Part* p : parts) holder.parts.push_back(Ref<Part>(p));
    // Index 5 is the last of the six slots, so this target too is copied after the root's
    // component.
    holder.target = ObjectRef(root->child(5));

    GameObject& copy = e.scene().instantiate(*root);
    const HandCopied& c = *copy.getComponent<HandCopied>();
    ASSERT_EQ(c.parts.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(c.parts[static_cast<std::size_t>(i)].get(), copy.child(i)->getComponent<Part>()) << "part " << i;
    // Children keep their order in the copy, so the same index finds the counterpart of the
    // target.
    EXPECT_EQ(c.target.get(), copy.child(5));
}

// The copy becomes a child of the object being copied. If the walk over the children took in the
// new one, the copy would contain itself; a child count of 1 shows that it holds the kid and
// nothing more.
TEST(TreeCopy, ACopyOfALiveObjectUnderItselfStopsAtTheOriginalChildren) {
    Engine e;
    GameObject& live = e.scene().createObject("Live");
    GameObject& kid = e.scene().createObject("kid", &live);
    auto& u = live.addComponent<Unlisted>();
    u.child = ObjectRef(kid);
    GameObject& copy = e.scene().instantiate(live, &live);
    EXPECT_EQ(copy.parent(), &live);
    EXPECT_EQ(copy.childCount(), 1);
    EXPECT_EQ(copy.getComponent<Unlisted>()->child.get(), copy.child(0));
    EXPECT_EQ(u.child.get(), &kid) << "the original keeps its reference";
}

TEST(TreeCopy, ReferencesCopiedOutsideATreeCopyKeepTheirTarget) {
    Engine e;
    GameObject& a = e.scene().createObject("A");
    GameObject& kid = e.scene().createObject("kid", &a);
    auto& source = a.addComponent<Unlisted>();
    source.child = ObjectRef(kid);
    source.laterPart = Ref<Part>(&kid.addComponent<Part>());
    // An ordinary copy construction with no tree copy going on, so there is no counterpart to
    // redirect to and both references must still lead to the original kid.
    Unlisted plain(source);
    EXPECT_EQ(plain.child.get(), &kid);
    EXPECT_EQ(plain.laterPart.get(), kid.getComponent<Part>());
}

// A reference keeps the pointer it was made from beside its weak pointer (a read takes no share), so
// a redirected one must change both: it reads the copy's target while the original lives, and empties
// with the copy's target, not the original's.
TEST(TreeCopy, RedirectedReferencesFollowTheCopysTargetsNotTheOriginals) {
    Engine e;
    GameObject& live = e.scene().createObject("Live");
    GameObject& before = e.scene().createObject("before", &live);
    GameObject& holder = e.scene().createObject("holder", &live);
    GameObject& after = e.scene().createObject("after", &live);
    Part& earlier = before.addComponent<Part>();
    auto& u = holder.addComponent<Unlisted>();
    Part& later = after.addComponent<Part>();
    u.child = ObjectRef(after);
    u.earlierPart = Ref<Part>(&earlier);
    u.laterPart = Ref<Part>(&later);  // copied after the holder: redirected when the copy ends

    GameObject& copy = e.scene().instantiate(live);
    const Unlisted& c = *copy.findChild("holder")->getComponent<Unlisted>();
    GameObject* copiedAfter = copy.findChild("after");
    Part* copiedEarlier = copy.findChild("before")->getComponent<Part>();
    Part* copiedLater = copiedAfter->getComponent<Part>();
    // With the original gone, a reference that still depended on it would read null or stale. The
    // frame is stepped before the checks so that the destruction has been carried out.
    e.scene().destroy(live);
    e.stepFrames(1);
    EXPECT_EQ(c.child.get(), copiedAfter) << "an object reference outlives the original";
    EXPECT_EQ(c.earlierPart.get(), copiedEarlier) << "a component reference to one copied before it";
    EXPECT_EQ(c.laterPart.get(), copiedLater) << "a component reference to one copied after it";

    // One target goes as a whole object, taking its Part with it, and the other as a single
    // component. The holder's copy is left alone, so c can still be read afterwards.
    e.scene().destroy(*copiedAfter);
    e.scene().destroy(*copiedEarlier);
    e.stepFrames(1);
    EXPECT_FALSE(c.child) << "an object reference empties with the copy's object";
    EXPECT_EQ(c.child.get(), nullptr);
    EXPECT_EQ(c.earlierPart.get(), nullptr) << "and a component reference with the copy's component";
    EXPECT_EQ(c.laterPart.get(), nullptr);
}

}  // namespace
}  // namespace gearbrawl::engine

// The shared object model: counts through copies, assignment, get, the
// comparisons and the casts.
#include "veskora/IRefCounted.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::IRefCounted;

class IShape : public IRefCounted {
public:
    virtual int sides() const = 0;
};

// A counted object whose count can be read and whose destruction is tallied in an int of the test.
// The count starts at 1, so new already yields a reference, which the AutoRefCounted constructor
// takes over without adding another.
class Square : public IShape {
public:
    explicit Square(int* deaths) : d_refCount(1), d_deaths(deaths) {}
    // Const with a mutable count, so that an AutoRefCounted<const Square> can count too.
    uint32_t addRef() const override { return ++d_refCount; }
    // Kept out of line, as in a library, so the compiler does not follow
    // the delete into the callers' later reads of a living object.
    __attribute__((noinline)) uint32_t release() const override {
        // After the delete no member may be read, so the last release returns a literal 0.
        if (--d_refCount != 0) return d_refCount;
        delete this;
        return 0;
    }
    int sides() const override { return 4; }
    uint32_t count() const { return d_refCount; }
    // The tests declare deaths before the references, so it is still alive when the last reference
    // goes at the end of the scope.
    virtual ~Square() { ++*d_deaths; }

private:
    mutable uint32_t d_refCount;
    int* d_deaths;
};

TEST(ObjectModel, CopiesAndDestructionCountOnce) {
    int deaths = 0;
    Square* raw = new Square(&deaths);
    {
        AutoRefCounted<Square> a(raw);
        EXPECT_EQ(1u, raw->count());
        {
            AutoRefCounted<Square> b(a);
            EXPECT_EQ(2u, raw->count());
            AutoRefCounted<Square> c;
            c = b;
            EXPECT_EQ(3u, raw->count());
            // The vector holds two copies; with a, b and c that makes five.
            std::vector<AutoRefCounted<Square>> held(2, a);
            EXPECT_EQ(5u, raw->count());
        }
        EXPECT_EQ(1u, raw->count());
        EXPECT_EQ(0, deaths);
    }
    EXPECT_EQ(1, deaths);
}

TEST(ObjectModel, AssignmentReleasesOldAndSurvivesSelfAssignment) {
    int deaths = 0;
    Square* first = new Square(&deaths);
    AutoRefCounted<Square> a(first);
    AutoRefCounted<Square>& alias = a;
    // Both sides are the same object. Releasing the old pointer before adding to the new one would
    // take the count from 1 to 0 and delete the Square.
    a = alias;
    EXPECT_EQ(1u, first->count());
    EXPECT_EQ(0, deaths);

    // The temporary brings the new Square with count 1, assignment makes it 2, and the temporary's
    // end makes it 1 again. The first Square loses its only reference.
    a = AutoRefCounted<Square>(new Square(&deaths));
    EXPECT_EQ(1, deaths);
    a = AutoRefCounted<Square>();
    EXPECT_EQ(2, deaths);
    EXPECT_TRUE(!a);
}

TEST(ObjectModel, GetAddsOneReference) {
    AutoRefCounted<Square> empty;
    EXPECT_EQ(nullptr, empty.get());

    int deaths = 0;
    AutoRefCounted<Square> a(new Square(&deaths));
    Square* raw = a.get();
    EXPECT_EQ(2u, raw->count());
    EXPECT_EQ(1u, raw->release());
}

TEST(ObjectModel, ComparisonWithNullKeepsCount) {
    int deaths = 0;
    AutoRefCounted<Square> empty;
    AutoRefCounted<Square> full(new Square(&deaths));
    Square* raw = full.get();
    // Gives back the reference get added, so raw is now just borrowed and full alone keeps the
    // object alive.
    raw->release();
    Square* const none = nullptr;
    EXPECT_TRUE(empty == none);
    EXPECT_FALSE(empty != none);
    EXPECT_FALSE(full == none);
    EXPECT_TRUE(full != none);
    EXPECT_TRUE(full == raw);
    // The comparisons must not leave a reference behind.
    EXPECT_EQ(1u, raw->count());
    EXPECT_FALSE(!full);
}

TEST(ObjectModel, CastsShareTheObject) {
    using com::veskora::const_pointer_cast;
    using com::veskora::make_autorefcounted_this;
    using com::veskora::static_pointer_cast;

    AutoRefCounted<Square> empty;
    EXPECT_TRUE(!static_pointer_cast<IShape>(empty));
    EXPECT_TRUE(!const_pointer_cast<const Square>(empty));

    int deaths = 0;
    Square* raw = new Square(&deaths);
    AutoRefCounted<Square> owner(raw);
    {
        AutoRefCounted<IShape> shape = static_pointer_cast<IShape>(owner);
        EXPECT_EQ(4, shape->sides());
        EXPECT_EQ(2u, raw->count());
        AutoRefCounted<const Square> locked = const_pointer_cast<const Square>(owner);
        AutoRefCounted<Square> unlocked = const_pointer_cast<Square>(locked);
        EXPECT_EQ(4u, raw->count());
        // Adds a reference, unlike the constructor that takes one over: owner, shape, locked and
        // unlocked hold four, and this is the fifth.
        AutoRefCounted<Square> self = make_autorefcounted_this(raw);
        EXPECT_EQ(5u, raw->count());
    }
    EXPECT_EQ(1u, raw->count());
    owner = AutoRefCounted<Square>();
    EXPECT_EQ(1, deaths);
}

}  // namespace

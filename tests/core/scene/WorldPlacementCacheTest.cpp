/*
 * Checks that a world position, rotation or scale read earlier is not handed out again after
 * something it depends on has changed. Each comparison builds two equal hierarchies, reads only
 * one of them before the change, applies the same change to both and expects equal results. The
 * last test uses known numbers instead, for a template copy made after an earlier copy was
 * destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/RuntimeFixture.h"

// World placement is kept between reads: every way the local values or the parents change must
// give the same bits as a hierarchy never read before.
namespace {
class WorldPlacementCacheTest : public RuntimeFixture {
 protected:
  struct Chain {
    SceneObject* top;
    SceneObject* middle;
    SceneObject* leaf;
  };

  // Each level has a turn, a scale or an offset of its own, so a stale value at any level shows in
  // the leaf. The prefix only keeps the names of the two chains apart.
  Chain MakeChain(const std::string& prefix) {
    Chain c{runtime.CreateObject(prefix + "Top"), nullptr, nullptr};
    c.middle = runtime.CreateObject(prefix + "Middle", c.top);
    c.leaf = runtime.CreateObject(prefix + "Leaf", c.middle);
    c.top->SetLocalPosition({3, 1, -2});
    c.top->SetLocalEulerAngles({0, 30, 0});
    c.middle->SetLocalPosition({0, 2, 5});
    c.middle->SetLocalScale({2, 2, 2});
    c.leaf->SetLocalPosition({1, 0, 1});
    c.leaf->SetLocalEulerAngles({10, 0, 5});
    return c;
  }

  // A twin built now from the same local values: none of its world values were read yet.
  static void ExpectSameAsFresh(const SceneObject& read, const SceneObject& fresh) {
    Vec3 p = read.Position(), fp = fresh.Position();
    Quat q = read.Rotation(), fq = fresh.Rotation();
    Vec3 s = read.LossyScale(), fs = fresh.LossyScale();
    // Compared exactly, not within a tolerance: both sides do the same arithmetic on the same
    // inputs, so even a small difference means a different path was taken.
    EXPECT_EQ(p.x, fp.x);
    EXPECT_EQ(p.y, fp.y);
    EXPECT_EQ(p.z, fp.z);
    EXPECT_EQ(q.x, fq.x);
    EXPECT_EQ(q.y, fq.y);
    EXPECT_EQ(q.z, fq.z);
    EXPECT_EQ(q.w, fq.w);
    EXPECT_EQ(s.x, fs.x);
    EXPECT_EQ(s.y, fs.y);
    EXPECT_EQ(s.z, fs.z);
  }
};
}  // namespace

TEST_F(WorldPlacementCacheTest, AChangeAnywhereUpTheChainReachesTheLeaf) {
  struct Change {
    const char* what;
    std::function<void(Chain&)> apply;
  };
  const std::vector<Change> changes = {
      {"top moves", [](Chain& c) { c.top->SetLocalPosition({-4, 0, 7}); }},
      {"top turns", [](Chain& c) { c.top->SetLocalEulerAngles({0, 75, 20}); }},
      {"middle grows", [](Chain& c) { c.middle->SetLocalScale({0.5f, 3, 1}); }},
      {"middle placed in world", [](Chain& c) { c.middle->SetPosition({9, 9, 9}); }},
      {"leaf turned in world", [](Chain& c) { c.leaf->SetRotation(Quat::Euler(40, 10, 0)); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Chain read = MakeChain("read");
    (void)read.leaf->Position();  // fills the kept values
    (void)read.leaf->Rotation();
    (void)read.leaf->LossyScale();
    change.apply(read);
    // Built only after the first chain was read and changed, and changed before its own first
    // comparison, so it has no earlier leaf values to fall back on.
    Chain fresh = MakeChain("fresh");
    change.apply(fresh);
    ExpectSameAsFresh(*read.leaf, *fresh.leaf);
    // The middle is checked too, since the leaf's placement is built on it. For the change that
    // turns only the leaf, it must have stayed as it was.
    ExpectSameAsFresh(*read.middle, *fresh.middle);
  }
}

TEST_F(WorldPlacementCacheTest, ANewParentGivesNewWorldValues) {
  Chain read = MakeChain("read");
  (void)read.leaf->Position();
  SceneObject* other = runtime.CreateObject("Other");
  other->SetLocalPosition({-10, 0, 0});
  read.leaf->SetParent(other, false);

  Chain fresh = MakeChain("fresh");
  SceneObject* freshOther = runtime.CreateObject("FreshOther");
  freshOther->SetLocalPosition({-10, 0, 0});
  fresh.leaf->SetParent(freshOther, false);
  ExpectSameAsFresh(*read.leaf, *fresh.leaf);
  // Other has no turn or scale, so the leaf's local x of 1 is simply added to -10. This catches
  // the case where both chains are wrong alike.
  EXPECT_FLOAT_EQ(read.leaf->Position().x, -9.0f);
}

TEST_F(WorldPlacementCacheTest, ACopyAndARecycledCopyFollowTheirOwnParent) {
  SceneObject* kind = runtime.CreateTemplateObject("Kind");
  SceneObject* part = runtime.CreateObject("Part", kind);
  part->SetLocalPosition({0, 1, 2});
  SceneObject* at = runtime.CreateObject("At");
  at->SetLocalPosition({5, 0, 0});

  SceneObject* first = runtime.Instantiate(*kind, at);
  EXPECT_FLOAT_EQ(first->Find("Part")->Position().x, 5.0f);
  runtime.Destroy(first);
  Step();  // parks the copy's storage for the next one

  // Moved between the two copies, so a placement left over from the first copy would show as x = 5
  // instead of -3.
  at->SetLocalPosition({-3, 0, 0});
  SceneObject* second = runtime.Instantiate(*kind, at);
  Vec3 p = second->Find("Part")->Position();
  EXPECT_FLOAT_EQ(p.x, -3.0f);
  EXPECT_FLOAT_EQ(p.y, 1.0f);
  EXPECT_FLOAT_EQ(p.z, 2.0f);
}

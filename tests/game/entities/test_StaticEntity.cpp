/*
 * Checks what a static entity adds to a mesh entity: one slot per tag of its class, each with a
 * tripod to draw and a sphere to pick. Tests write hover stamps and peer pointers straight into
 * the entity and its slots, set the frame number on the shared FrameClock, and call update(),
 * which turns them into tints and slot matrices. The tripods read these matrices through pointers
 * into the slots, so a pass draws what the last update left. Destruction has to undo the links
 * held by partner statics as well as the entity's own geoms and list entries.
 */
#include "EntityScene.h"

#include "engine/entity/EntityRef.h"
#include "game/collision/EntitySpace.h"
#include "game/collision/GeomComponent.h"
#include "game/entities/EntityTints.h"
#include "game/entities/StaticEntity.h"
#include "renderer/MeshRenderComponent.h"

#include <gmock/gmock.h>

#include <numbers>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using trelis::EntityRef;
using trelis::makeEntity;
using trelis::StaticEntity;
using trelis::TagSlot;
namespace tint = trelis::entityTint;

namespace {

class StaticEntityTest : public EntityScene {
protected:
    // Tags added out of name order; "Mid" sorts first (byte-wise, capitals before small letters).
    std::unique_ptr<trelis::StaticClass> road =
        staticClass("crate", {{"crate.png", "lit.fx", 0}}, {"start", "end", "Mid"});

    // Two render lists are passed: overlayList receives the tripods and levelList the parts of the
    // mesh, so the two kinds can be listed apart.
    EntityRef<StaticEntity> makeStatic(const std::string& name, const trelis::StaticClass& of) {
        return makeEntity<StaticEntity>(name, of, overlayList, 0, levelList);
    }
};

// Compares with a tolerance because a quarter turn computed in floats leaves tiny remainders where
// the exact matrix has zeros.
void expectNear(const math::Matrix& actual, const math::Matrix& expected) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.values[i], expected.values[i], 1e-5f) << "entry " << i;
    }
}

TEST_F(StaticEntityTest, HasOneSlotPerClassTagInNameOrderEachWithATripodAndAPickSphere) {
    EntityRef<StaticEntity> road000 = makeStatic("road000", *road);

    EXPECT_EQ(road000->dwCull(), 3);
    EXPECT_EQ(road000->hoverStamp(), -1);
    EXPECT_EQ(road000->tagHoverStamp(), -1);
    EXPECT_EQ(dGeomGetCategoryBits(road000->space().geom()), 1u);
    EXPECT_EQ(dGeomGetCollideBits(road000->space().geom()), 0u);

    // tagSlots() gives a view of the entity's own slots, not copies: the addresses taken from it
    // below are compared with those held by the tripods and spheres.
    const auto slots = road000->tagSlots();
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_EQ(road000->tripods().size(), 3u);
    ASSERT_EQ(road000->tagSpheres().size(), 3u);
    EXPECT_THAT(overlayList.members(),
                ElementsAre(road000->tripods()[0], road000->tripods()[1], road000->tripods()[2]));
    // The part and the class's collider come first; then each slot's tripod and sphere.
    const auto& components = road000->components();
    // One part, one collider and 3 * 2 components for the slots make 8. Slot i has its tripod at 2
    // + 2i and its sphere at 3 + 2i, so the last slot takes 6 and 7.
    ASSERT_EQ(components.size(), 8u);
    EXPECT_EQ(components[0].get(), road000->partComponents()[0]);

    trelis::ResourceProxy<asset::Mesh>* const tripodMesh =
        trelis::MeshBundle::pointer()->getResource("tripod.x");
    const char* const names[] = {"Mid", "end", "start"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        const TagSlot& slot = slots[i];
        EXPECT_EQ(slot.tag, &road->tags().at(names[i]));
        EXPECT_EQ(slot.owner, road000.get());
        EXPECT_EQ(slot.peer, nullptr);
        EXPECT_EQ(slot.flips, (std::array<float, 3>{1, 1, 1}));
        // A stamp of -1 matches no frame used here, so a new slot counts as neither hovered nor
        // linked in the current frame.
        EXPECT_EQ(slot.hoverStamp, -1);
        EXPECT_EQ(slot.linkStamp, -1);
        EXPECT_EQ(slot.color, tint::initial);
        EXPECT_EQ(slot.world, math::Matrix{});

        trelis::MeshRenderComponent& tripod = *road000->tripods()[i];
        EXPECT_EQ(components[2 + 2 * i].get(), &tripod);
        EXPECT_EQ(tripod.renderable().mesh(), tripodMesh);
        EXPECT_EQ(tripod.renderable().subset(), 0);
        EXPECT_EQ(tripod.effectName(), "textured.fx");
        EXPECT_EQ(tripod.priority(), 0);
        // The tripod points at the slot's matrix and the sphere below at the slot itself, so the
        // slots must not move in memory while these components live.
        EXPECT_EQ(tripod.world(), &slot.world);

        const trelis::GeomComponent& sphere = *road000->tagSpheres()[i];
        EXPECT_EQ(components[3 + 2 * i].get(), &sphere);
        EXPECT_EQ(sphere.spaceOwner(), nullptr) << "lives in the collision context's space";
        // The owner is the slot rather than the entity, so a picked sphere tells which tag was
        // meant; the slot's own owner field leads on to the static.
        EXPECT_EQ(sphere.handle().owner(), &slot);
        // ODE tests a pair only if the category bits of one meet the collide bits of the other.
        // Two of these spheres (64 and 128) have no bit in common, nor does a sphere with a
        // static's space (1 and 0), so such pairs are skipped.
        EXPECT_EQ(sphere.handle().categoryBits(), 64u);
        EXPECT_EQ(sphere.handle().collideBits(), 128u);
        // The tag's matrix serves as the sphere's offset from the entity, which keeps the sphere
        // on its tag when the static moves.
        EXPECT_EQ(sphere.local(), slot.tag->matrix);
        EXPECT_EQ(dGeomSphereGetRadius(sphere.handle().geom()), 2.0);
    }

    road000->activate();
    // The entity's space and the three spheres; the tripods in the queue of textured.fx.
    EXPECT_EQ(dSpaceGetNumGeoms(collision.space()), 4);
    // lit.fx has the slot at index 0 for the part, and the three tripods share the one of
    // textured.fx at index 1.
    ASSERT_EQ(render->queue(0).slots().size(), 2u);
    EXPECT_EQ(render->queue(0).slots()[1]->renderables().size(), 3u);
}

TEST_F(StaticEntityTest, AClassWithoutTagsGivesNoSlots) {
    auto bare = staticClass("crate", {}, {});
    EntityRef<StaticEntity> bare000 = makeStatic("bare000", *bare);

    EXPECT_THAT(bare000->tagSlots(), IsEmpty());
    EXPECT_THAT(bare000->tripods(), IsEmpty());
    EXPECT_THAT(bare000->tagSpheres(), IsEmpty());
    EXPECT_THAT(overlayList.members(), IsEmpty());
}

TEST_F(StaticEntityTest, FindsATagSlotByItsExactName) {
    EntityRef<StaticEntity> road000 = makeStatic("road000", *road);

    EXPECT_EQ(road000->findTagSlot("end"), &road000->tagSlots()[1]);
    EXPECT_EQ(road000->findTagSlot("Mid"), &road000->tagSlots()[0]);
    // Case counts and a prefix is not enough; a name that is not found, the empty one included,
    // gives null rather than an error.
    EXPECT_EQ(road000->findTagSlot("mid"), nullptr);
    EXPECT_EQ(road000->findTagSlot("en"), nullptr);
    EXPECT_EQ(road000->findTagSlot(""), nullptr);
}

TEST_F(StaticEntityTest, TintsTheStaticByItsStampsOfTheCurrentFrame) {
    EntityRef<StaticEntity> road000 = makeStatic("road000", *road);
    // Stamps are compared with this shared frame number, so a hover runs out by itself in the next
    // frame and nobody has to reset it.
    trelis::FrameClock::instance().frameNumber = 7;
    struct Case {
        std::int32_t hoverStamp;
        std::int32_t tagHoverStamp;
        math::Vector4 expected;
    };
    // The static's own hover wins over that of a tag when both are current (7, 7). Stamps of 6 in
    // frame 7 are stale and give the plain tint, just like -1.
    for (const Case& c :
         {Case{7, 7, tint::hovered}, Case{7, -1, tint::hovered}, Case{-1, 7, tint::tagHovered},
          Case{6, 6, tint::plain}, Case{-1, -1, tint::plain}}) {
        SCOPED_TRACE(::testing::Message() << c.hoverStamp << ", " << c.tagHoverStamp);
        road000->setHoverStamp(c.hoverStamp);
        road000->setTagHoverStamp(c.tagHoverStamp);
        road000->update();
        EXPECT_EQ(road000->vColor(), c.expected);
    }
    // The cases above compare constants with constants, so the values themselves are pinned here.
    EXPECT_EQ(tint::hovered,
              (math::Vector4{192 / 255.0f, 128 / 255.0f, 128 / 255.0f, 96 / 255.0f}));
    EXPECT_EQ(tint::tagHovered,
              (math::Vector4{112 / 255.0f, 192 / 255.0f, 112 / 255.0f, 64 / 255.0f}));
    EXPECT_EQ(tint::plain, (math::Vector4{112 / 255.0f, 112 / 255.0f, 112 / 255.0f, 64 / 255.0f}));
}

TEST_F(StaticEntityTest, PlacesAndTintsEachSlotByItsLinkAndHoverState) {
    auto four = staticClass("crate", {}, {"a", "b", "c", "d"});
    EntityRef<StaticEntity> s = makeStatic("s000", *four);
    EntityRef<StaticEntity> other = makeStatic("s001", *four);
    // Vectors are rows here, so the left factor applies first: the static is turned about its own
    // origin and then moved.
    const math::Matrix world =
        math::matrixMultiply(math::matrixRotationY(std::numbers::pi_v<float> / 2.0f),
                             math::matrixTranslation(10.0f, 0.0f, -5.0f));
    s->setLocal(world);
    trelis::FrameClock::instance().frameNumber = 12;
    auto slots = s->tagSlots();
    auto others = other->tagSlots();
    // a: linked, hovered; b: linked; c: free, hovered (12); d: free, hovered in an earlier frame.
    slots[0].peer = &others[0];
    others[0].peer = &slots[0];
    slots[1].peer = &others[1];
    others[1].peer = &slots[1];
    slots[0].hoverStamp = 12;
    slots[2].hoverStamp = 12;
    slots[3].hoverStamp = 11;
    s->update();
    EXPECT_EQ(s->vColor(), tint::plain) << "a hovered slot alone leaves the static's own tint";

    const math::Vector4 colors[] = {tint::linkedSlotHovered, tint::linkedSlot,
                                    tint::freeSlotHovered, tint::freeSlot};
    // Hovering alone decides the size, 5 against 3; being linked changes only the tint.
    const float scales[] = {5, 3, 5, 3};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i].color, colors[i]);
        // The tag's frame in the world with its axes, not its position, scaled.
        math::Matrix expected = math::matrixMultiply(slots[i].tag->matrix, world);
        // Only the upper 3 x 3 block is scaled. The position in row 3 stays as it is, so a tripod
        // grows around its tag instead of drifting away from it.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                expected(row, column) *= scales[i];
            }
        }
        expectNear(slots[i].world, expected);
    }
    // The quarter turn takes (0, 0, 8) to (8, 0, 0), and the move by (10, 0, -5) gives (18, 0,
    // -5). Had the factor 5 reached the position, x would be far larger.
    EXPECT_NEAR(slots[0].world(3, 0), 10.0f + 8.0f, 1e-5f)
        << "tag a at (0, 0, 8) turned a quarter about y";
    EXPECT_NEAR(slots[0].world(3, 2), -5.0f, 1e-5f);
    EXPECT_EQ(tint::linkedSlotHovered,
              (math::Vector4{96 / 255.0f, 96 / 255.0f, 96 / 255.0f, 128 / 255.0f}));
    EXPECT_EQ(tint::linkedSlot,
              (math::Vector4{64 / 255.0f, 64 / 255.0f, 64 / 255.0f, 128 / 255.0f}));
    EXPECT_EQ(tint::freeSlotHovered,
              (math::Vector4{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f}));
    EXPECT_EQ(tint::freeSlot,
              (math::Vector4{112 / 255.0f, 112 / 255.0f, 112 / 255.0f, 128 / 255.0f}));
}

TEST_F(StaticEntityTest, TripodsDrawTripodMeshWithTheSlotsFrameAndTintUnculled) {
    // The class has no parts, so the tripod is the only thing drawn and textured.fx the only
    // effect its entity uses. That is why it appears as Effect#2 here, while a crate whose first
    // part uses lit.fx has it as Effect#3.
    auto one = staticClass("crate", {}, {"end"});
    EntityRef<StaticEntity> s = makeStatic("s000", *one);
    s->activate();
    s->update();
    backend.log().clear();
    pass();

    // rgb.png is the one texture loaded; the tag lies at (0, 0, 8), the tripod three times its
    // size.
    EXPECT_THAT(
        backend.log().texts("Effect#2.SetValue"),
        ElementsAre(
            "Effect#2.SetValue(dwCull, 1, 4)",
            "Effect#2.SetValue(mWorld, [3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3, 0, 0, 0, 8, 1], 64)",
            "Effect#2.SetValue(vColor, [0.439216, 0.439216, 0.439216, 0.501961], 16)",
            "Effect#2.SetValue(tBase, Texture#1, 8)"));
    EXPECT_EQ(backend.log().count("DrawIndexedPrimitive"), 1u);
    // The cull mode in force at the draw.
    std::string cullMode;
    // A render state holds until it is set again, so the value that counts is the last one before
    // the draw. The loop overwrites cullMode up to the first draw and stops there, ignoring
    // whatever is set afterwards.
    for (const std::string& text : backend.log().texts()) {
        if (text.starts_with("SetRenderState(D3DRS_CULLMODE")) {
            cullMode = text;
        } else if (text.starts_with("DrawIndexedPrimitive")) {
            break;
        }
    }
    // In Direct3D 9 a mode of 1 turns culling off. The tripod uses it although the static itself
    // has 3.
    EXPECT_EQ(cullMode, "SetRenderState(D3DRS_CULLMODE, 1)");
}

TEST_F(StaticEntityTest,
       DestroyingALinkedStaticFreesThePartnersSlotsAndTakesItsTripodsAndSpheresAway) {
    EntityRef<StaticEntity> a = makeStatic("a", *road);
    EntityRef<StaticEntity> b = makeStatic("b", *road);
    a->activate();
    b->activate();
    // These references point into the entities' slots. aEnd dangles once a is reset, so only b's
    // slots may be read after that.
    TagSlot& aEnd = *a->findTagSlot("end");
    TagSlot& bStart = *b->findTagSlot("start");
    TagSlot& bMid = *b->findTagSlot("Mid");
    aEnd.peer = &bStart;
    bStart.peer = &aEnd;
    // Two links, one between slots of different names and one between slots of the same name, so
    // that clearing just the first, or matching by name, would not pass.
    a->findTagSlot("Mid")->peer = &bMid;
    bMid.peer = a->findTagSlot("Mid");

    // The dying static must clear the peers that point at its slots, or b would keep pointers into
    // freed memory.
    a.reset();

    EXPECT_EQ(bStart.peer, nullptr);
    EXPECT_EQ(bMid.peer, nullptr);
    EXPECT_THAT(overlayList.members(),
                ElementsAre(b->tripods()[0], b->tripods()[1], b->tripods()[2]));
    EXPECT_EQ(dSpaceGetNumGeoms(collision.space()), 4) << "b's space and its three spheres";
    std::vector<dGeomID> left;
    for (int i = 0; i < dSpaceGetNumGeoms(collision.space()); ++i) {
        left.push_back(dSpaceGetGeom(collision.space(), i));
    }
    // Compared without order, since the test is about which geoms are left and not about how ODE
    // lists them.
    EXPECT_THAT(left, ::testing::UnorderedElementsAre(b->space().geom(),
                                                      b->tagSpheres()[0]->handle().geom(),
                                                      b->tagSpheres()[1]->handle().geom(),
                                                      b->tagSpheres()[2]->handle().geom()));
}

} // namespace

/*
 * Checks, through ThingEntity, how a mesh entity builds its components from a MeshClass and how
 * they enter and leave shared state: the render list, the effect slots of the render queues and
 * the collision space. Construction enrolls the parts in the list, activation fills the queues and
 * the entity's own space, deactivation or kill() empties those again, and destruction also clears
 * the list. Drawing is read from the backend's text log, cleared just before pass() so that it
 * holds that pass alone. The last tests take contexts or bundles away and expect a throwing
 * constructor to leave the list empty.
 */
#include "EntityScene.h"

#include "engine/console/EDXError.h"
#include "engine/entity/EntityRef.h"
#include "game/collision/EntitySpace.h"
#include "game/collision/GeomComponent.h"
#include "game/collision/SphereGeomComponent.h"
#include "game/collision/TriListGeomComponent.h"
#include "game/entities/ThingEntity.h"
#include "renderer/MeshRenderComponent.h"

#include <gmock/gmock.h>

#include <tuple>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using trelis::EntityRef;
using trelis::makeEntity;
using trelis::MeshRenderComponent;
using trelis::ThingEntity;

namespace {

class MeshEntityTest : public EntityScene {
protected:
    // crate: three parts on layers 0, 0 and 2, drawn with subsets 0, 1 and 2 of crate.x.
    std::unique_ptr<trelis::MeshClass> crate = thingClass(
        "crate",
        {{"crate.png", "lit.fx", 0}, {"metal.png", "textured.fx", 0}, {"rgb.png", "lit.fx", 2}});

    // The entity refers to *crate and does not copy it, as the first test shows by address. The
    // fixture owns the class, so it outlives the entities, which are locals of the test bodies.
    EntityRef<ThingEntity> makeCrate() {
        return makeEntity<ThingEntity>("crate000", *crate, 0, levelList);
    }

    // The number of renderables in the slot of an effect in a queue (0 when it has no slot).
    std::size_t queued(int queue, const std::string& effect) const {
        // Slots are matched by the address of the effect's resource proxy. A missing slot and an
        // empty one both give 0, so tests that care whether the slot itself is gone look at
        // slots() directly.
        for (const auto& slot : render->queue(queue).slots()) {
            if (slot->effect() == trelis::EffectBundle::pointer()->getResource(effect)) {
                return slot->renderables().size();
            }
        }
        return 0;
    }

    // The draw of subset s of crate.x (two faces, four vertices each).
    static std::string drawOf(int subset) {
        // The subsets lie one after another in the buffers: 4 vertices and 2 * 3 = 6 indices each.
        // Subset 2 therefore starts at vertex 8 and index 12 and draws 2 triangles.
        return "DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, " + std::to_string(4 * subset) +
               ", 4, " + std::to_string(6 * subset) + ", 2)";
    }
};

TEST_F(MeshEntityTest, MakesOnePartComponentPerClassPartAndItsCollisionInactive) {
    EntityRef<ThingEntity> thing = makeCrate();

    EXPECT_EQ(thing->name(), "crate000");
    EXPECT_EQ(&thing->meshClass(), crate.get());
    EXPECT_EQ(thing->dwCull(), 3);
    EXPECT_FALSE(thing->flipCull());
    EXPECT_EQ(thing->vColor(),
              (math::Vector4{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f}));
    EXPECT_FALSE(thing->isActive());

    const auto& parts = thing->partComponents();
    // ASSERT rather than EXPECT, because the code below indexes the parts and would read past the
    // end of a shorter list.
    ASSERT_EQ(parts.size(), 3u);
    trelis::ResourceProxy<asset::Mesh>* const mesh =
        trelis::MeshBundle::pointer()->getResource("crate.x");
    const std::vector<std::pair<std::string, int>> effectAndLayer = {
        {"lit.fx", 0}, {"textured.fx", 0}, {"lit.fx", 2}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parts[i]->renderable().mesh(), mesh);
        EXPECT_EQ(parts[i]->renderable().subset(), i);
        EXPECT_EQ(parts[i]->effectName(), effectAndLayer[i].first);
        EXPECT_EQ(parts[i]->priority(), effectAndLayer[i].second);
        // The part holds the address of the entity's world matrix, so a later move reaches the
        // drawing without the part being told.
        EXPECT_EQ(parts[i]->world(), &thing->world());
    }
    EXPECT_THAT(levelList.members(), ElementsAre(parts[0], parts[1], parts[2]));

    // The components: the parts in part order, then the class's one sphere in the entity's
    // space, with the thing's bits and the thing as its owner.
    const auto& components = thing->components();
    ASSERT_EQ(components.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(components[i].get(), parts[i]);
    }
    auto* sphere = dynamic_cast<trelis::SphereGeomComponent*>(components[3].get());
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->spaceOwner(), &thing->space());
    EXPECT_EQ(sphere->handle().owner(), thing.get());
    EXPECT_EQ(sphere->handle().categoryBits(), 2u);
    EXPECT_EQ(sphere->handle().collideBits(), 0u);

    // The entity's space sits in the collision context's space from the start, empty.
    EXPECT_TRUE(dSpaceQuery(collision.space(), thing->space().geom()));
    EXPECT_EQ(dSpaceGetNumGeoms(thing->space().space()), 0);
    // In ODE a space is itself a geom, so the entity's space carries category bits of its own, the
    // same 2 as the sphere that will join it.
    EXPECT_EQ(dGeomGetCategoryBits(thing->space().geom()), 2u);
    EXPECT_EQ(queued(0, "lit.fx"), 0u);
}

// Parts 0 and 2 share lit.fx but sit on layers 0 and 2, so each is counted in a queue of its own.
// The geom count goes from 0 to 1 and back, while the entity's space stays in the context's space
// throughout.
TEST_F(MeshEntityTest, ActivationJoinsTheQueuesAndTheSpaceAndDeactivationLeavesThem) {
    EntityRef<ThingEntity> thing = makeCrate();

    thing->activate();
    EXPECT_EQ(queued(0, "lit.fx"), 1u);
    EXPECT_EQ(queued(0, "textured.fx"), 1u);
    EXPECT_EQ(queued(2, "lit.fx"), 1u);
    EXPECT_EQ(dSpaceGetNumGeoms(thing->space().space()), 1);

    thing->deactivate();
    EXPECT_EQ(queued(0, "lit.fx"), 0u);
    EXPECT_EQ(queued(2, "lit.fx"), 0u);
    EXPECT_EQ(dSpaceGetNumGeoms(thing->space().space()), 0);
    EXPECT_TRUE(dSpaceQuery(collision.space(), thing->space().geom())) << "the empty space stays";
}

TEST_F(MeshEntityTest, EachPartDrawsItsSubsetWithItsTextureAndTheEntitysWorldTintAndCullMode) {
    EntityRef<ThingEntity> thing = makeCrate();
    thing->setLocal(math::matrixTranslation(1.0f, 2.0f, 3.0f));
    thing->activate();
    // The update replaces the tint set at construction (128/255 in each channel) with the plain
    // one, which is why the log below shows 0.439216 = 112/255 and 0.25098 = 64/255.
    thing->update();
    backend.log().clear();
    pass();

    // Queue 0 in slot order (lit.fx: part 0, textured.fx: part 1), then queue 2 (part 2). The
    // textures were loaded in part order: crate.png, metal.png, rgb.png.
    const std::string world = "[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1]";
    const std::string plainTint = "[0.439216, 0.439216, 0.439216, 0.25098]";
    std::vector<std::string> expected;
    for (const auto& [effect, texture, subset] :
         std::vector<std::tuple<std::string, std::string, int>>{{"Effect#2", "Texture#1", 0},
                                                                {"Effect#3", "Texture#2", 1},
                                                                {"Effect#2", "Texture#3", 2}}) {
        // The last argument of SetValue is the size in bytes: 64 for sixteen floats, 4 for the
        // cull mode, 16 for the four floats of the tint and 8 for a texture pointer in a 64-bit
        // build.
        expected.insert(expected.end(),
                        {effect + ".SetValue(mWorld, " + world + ", 64)",
                         effect + ".SetValue(dwCull, 3, 4)", "SetRenderState(D3DRS_CULLMODE, 3)",
                         effect + ".SetValue(vColor, " + plainTint + ", 16)",
                         effect + ".SetValue(tBase, " + texture + ", 8)", drawOf(subset)});
    }
    EXPECT_TRUE(backend.log().containsInOrder(expected))
        << ::testing::PrintToString(backend.log().texts());
    // containsInOrder lets other calls stand between the expected ones, so the count is needed to
    // rule out extra draws.
    EXPECT_EQ(backend.log().count("DrawIndexedPrimitive"), 3u);

    // A flipped entity draws every part with clockwise culling from the next pass on.
    thing->setDwCull(2);
    EXPECT_TRUE(thing->flipCull());
    backend.log().clear();
    pass();
    EXPECT_TRUE(backend.log().containsInOrder(
        {"Effect#2.SetValue(dwCull, 2, 4)", "SetRenderState(D3DRS_CULLMODE, 2)", drawOf(0),
         "Effect#3.SetValue(dwCull, 2, 4)", "SetRenderState(D3DRS_CULLMODE, 2)", drawOf(1),
         "Effect#2.SetValue(dwCull, 2, 4)", "SetRenderState(D3DRS_CULLMODE, 2)", drawOf(2)}));
    // The ordered match above would still pass if the old mode were sent as well, so its absence
    // is checked separately.
    EXPECT_FALSE(backend.log().contains("Effect#2.SetValue(dwCull, 3, 4)"));
}

// With no colliders in the class, the entity falls back on one triangle list taken from the
// collision mesh of the class's own name, crate.x. Having no parts is a valid state and reports
// nothing on the console.
TEST_F(MeshEntityTest, AClassWithoutPartsOrCollidersDrawsNothingAndCollidesAsItsCollisionMesh) {
    trelis::MeshClass bare("crate");
    EntityRef<ThingEntity> thing = makeEntity<ThingEntity>("crate000", bare, 0, levelList);

    EXPECT_THAT(thing->partComponents(), IsEmpty());
    EXPECT_THAT(levelList.members(), IsEmpty());
    ASSERT_EQ(thing->components().size(), 1u);
    auto* mesh = dynamic_cast<trelis::TriListGeomComponent*>(thing->components()[0].get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->contents(),
              trelis::CollisionMeshBundle::pointer()->getResource("crate.x")->contents());
    // As with the sphere of a class that has colliders, the geom's owner is the entity, so a
    // collision leads back to it in both cases.
    EXPECT_EQ(mesh->handle().owner(), thing.get());
    thing->activate();
    EXPECT_EQ(dSpaceGetNumGeoms(thing->space().space()), 1);
    EXPECT_THAT(console.lines(), IsEmpty());
}

TEST_F(MeshEntityTest, MissingFilesAreReportedAndTheEntityIsMadeWithoutWhatTheyHeld) {
    trelis::MeshClass ghost("ghost");
    ghost.appendParts({{"missing.png", "lit.fx", 0}});
    EntityRef<ThingEntity> thing = makeEntity<ThingEntity>("ghost000", ghost, 0, levelList);

    // ghost.x is reported twice because it is asked for twice: as the mesh to draw and, since the
    // class has no colliders, as the collision mesh. The order of the lines is the order of
    // loading, with the part's texture in between.
    EXPECT_THAT(console.linesOf("error"),
                ElementsAre("failed to load mesh 'ghost.x'", "failed to load texture 'missing.png'",
                            "failed to load mesh 'ghost.x'"));
    // The part is kept although its mesh failed to load, so part indices still match the class.
    // Only the geom is left out.
    ASSERT_EQ(thing->partComponents().size(), 1u);
    EXPECT_EQ(thing->components().size(), 1u) << "no collision geom";
    EXPECT_TRUE(dSpaceQuery(collision.space(), thing->space().geom()));
    EXPECT_EQ(dGeomGetCategoryBits(thing->space().geom()), 2u);

    // The entity must still go through activation, update and a pass; the part without a mesh
    // simply issues no draw.
    thing->activate();
    thing->update();
    backend.log().clear();
    pass();
    EXPECT_EQ(backend.log().count("DrawIndexedPrimitive"), 0u);
}

TEST_F(MeshEntityTest, KillDeactivatesAndMarksDead) {
    EntityRef<ThingEntity> thing = makeCrate();
    thing->activate();

    // kill() is called through the Killer interface, as code that does not know the entity's type
    // would call it. The entity is only marked dead: the EntityRef keeps it alive, so its state
    // can still be read afterwards.
    trelis::Killer& killer = *thing;
    killer.kill();

    EXPECT_FALSE(thing->isActive());
    EXPECT_TRUE(thing->isDead());
    EXPECT_EQ(queued(0, "lit.fx"), 0u);
    EXPECT_EQ(dSpaceGetNumGeoms(thing->space().space()), 0);
}

TEST_F(MeshEntityTest, DestructionLeavesNothingBehindEvenWhenStillActive) {
    // Destruction must give the same result from both states, so an entity still in the queues has
    // to take itself out of them.
    for (bool deactivateFirst : {true, false}) {
        SCOPED_TRACE(deactivateFirst);
        EntityRef<ThingEntity> thing = makeCrate();
        // A second entity of the same class shares the queue slots and the list, which shows that
        // destroying the first removes its own entries and no others.
        EntityRef<ThingEntity> other = makeCrate();
        thing->activate();
        other->activate();
        if (deactivateFirst) {
            thing->deactivate();
        }
        const dSpaceID otherSpace = other->space().space();
        thing.reset();

        EXPECT_THAT(levelList.members(),
                    ElementsAre(other->partComponents()[0], other->partComponents()[1],
                                other->partComponents()[2]));
        EXPECT_EQ(queued(0, "lit.fx"), 1u);
        EXPECT_EQ(queued(2, "lit.fx"), 1u);
        // The context's space counts its direct members only: the other entity's space is one geom
        // here, and the sphere inside it is not counted.
        EXPECT_EQ(dSpaceGetNumGeoms(collision.space()), 1);
        EXPECT_EQ(dSpaceGetGeom(collision.space(), 0), reinterpret_cast<dGeomID>(otherSpace));
        other.reset();
        EXPECT_THAT(levelList.members(), IsEmpty());
        // The slots themselves go once their last renderable has left; an empty slot would fail
        // here, though queued() could not tell the difference.
        EXPECT_TRUE(render->queue(0).slots().empty());
        EXPECT_TRUE(render->queue(2).slots().empty());
    }
}

TEST_F(MeshEntityTest, WithoutACollisionContextConstructionFailsAndLeavesTheRenderListAsItWas) {
    // Drops the whole registry and puts back the other two contexts, so that the collision context
    // is the only one missing.
    trelis::ContextRegistry::destroy();
    trelis::ContextRegistry::instance().set(trelis::contextKey::render, render.get());
    trelis::ContextRegistry::instance().set(trelis::contextKey::vis, &visibility);

    EXPECT_THROW(ThingEntity("crate000", *crate, 0, levelList), trelis::EDXError);
    // C++ runs no destructor for an object whose constructor throws, only those of its finished
    // bases and members, so these have to undo the enrollment.
    EXPECT_THAT(levelList.members(), IsEmpty());
}

TEST_F(MeshEntityTest, WithoutABundleConstructionFailsAndLeavesTheRenderListAsItWas) {
    // The order of the cases matters, because a bundle taken away stays away for the later ones.
    // Each message names the bundle asked for first: with the collision mesh and texture bundles
    // both gone, the error is about textures. The list therefore runs backwards through the
    // constructor's lookups: mesh, texture, collision mesh.
    const std::vector<std::pair<void (*)(), std::string>> cases = {
        {[] { trelis::CollisionMeshBundle::destroy(); }, "no collision mesh bundle"},
        {[] { trelis::TextureBundle::destroy(); }, "no texture bundle"},
        {[] { trelis::MeshBundle::destroy(); }, "no mesh bundle"},
    };
    for (const auto& [takeAway, message] : cases) {
        SCOPED_TRACE(message);
        takeAway();
        try {
            ThingEntity thing("crate000", *crate, 0, levelList);
            // Reached only if the constructor did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "made without the bundle";
        } catch (const trelis::EDXError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
        EXPECT_THAT(levelList.members(), IsEmpty());
    }
}

} // namespace

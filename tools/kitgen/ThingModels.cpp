/*
 * Models five things from boxes, tubes and discs, together with the shape they collide as.
 * Geometry takes the material of the latest addPart, so a second texture, such as the barrel's lid
 * or the lamp's glow, needs its addPart right before its own faces. Most collide as boxes or
 * spheres sized by hand from the same measurements, so resizing a mesh means adjusting its
 * collider as well.
 */
#include "tools/kitgen/ThingModels.h"

#include "tools/kitgen/KitDimensions.h"

namespace kitgen {

using math::Vector3;

namespace {

KitClass crate() {
    KitClass c("crate");
    addPart(c, "crate.png", kLitEffect);
    // Each face shows the whole board texture once.
    c.mesh.addBox({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 1.0f);
    c.colliders = {boxCollider({1, 1, 1}, {0, 0, 0})};
    return c;
}

KitClass barrel() {
    const float r = 0.4f;
    const float h = 1.1f;
    KitClass c("barrel");
    addPart(c, "barrel.png", kLitEffect);
    c.mesh.addTube({0, 0, 0}, r, r, h, 20, 1.0f, 0.0f);
    // Added after the tube, so that both end discs take the lid texture while the side keeps
    // barrel.png.
    addPart(c, "barrel_lid.png", kLitEffect);
    c.mesh.addDisc({0, h, 0}, 0.0f, r, 20, true);
    c.mesh.addDisc({0, 0, 0}, 0.0f, r, 20, false);
    // The radius is half the height, so the sphere reaches exactly from the ground to the lid at
    // 1.1 and stands 0.15 out beyond the side.
    c.colliders = {sphereCollider(0.55f, {0, h / 2, 0})};
    return c;
}

// No colliders: it collides as its own mesh.
KitClass cone() {
    KitClass c("cone");
    addPart(c, "cone.png", kLitEffect);
    // The texture's lowest tenth is the black base plate.
    c.mesh.addBox({-0.3f, 0, -0.3f}, {0.3f, 0.06f, 0.3f}, 0.0f);
    // This overwrites the coordinates of the vertices from index 0 on, so it has to run before the
    // tube is added. v = 0.95 falls inside the base plate's tenth, and the tube then keeps to 0.9
    // and less.
    c.mesh.setTexCoords(0, {0.5f, 0.95f});
    // Stands on the plate at 0.06 and ends at 0.06 + 0.74 = 0.8, where the small disc closes the
    // tip.
    c.mesh.addTube({0, 0.06f, 0}, 0.24f, 0.03f, 0.74f, 20, 0.9f, 0.0f);
    c.mesh.addDisc({0, 0.8f, 0}, 0.0f, 0.03f, 20, true);
    return c;
}

KitClass lampPost() {
    const float height = 5.5f;
    KitClass c("lamp_post");
    addPart(c, "metal.png", kLitEffect);
    c.mesh.addBox({-0.25f, 0, -0.25f}, {0.25f, 0.3f, 0.25f}, 1.0f);
    c.mesh.addTube({0, 0.3f, 0}, 0.1f, 0.07f, height - 0.3f, 10, 2.0f, 0.0f);
    // The arm runs out along +x and ends at 1.3, within the head's range of 0.9 to 1.6; the two
    // overlap by 0.05 in height, which leaves no gap.
    c.mesh.addBox({-0.06f, height - 0.1f, -0.06f}, {1.3f, height, 0.06f}, 1.0f);
    c.mesh.addBox({0.9f, height - 0.25f, -0.2f}, {1.6f, height - 0.05f, 0.2f}, 1.0f);
    addPart(c, "lamp.png", kGlowEffect, 1);
    // The glowing face hangs 0.01 below the head's underside, since two faces in the same plane
    // would flicker.
    c.mesh.addQuad({{{0.95f, height - 0.26f, -0.16f},
                     {1.55f, height - 0.26f, -0.16f},
                     {1.55f, height - 0.26f, 0.16f},
                     {0.95f, height - 0.26f, 0.16f}}},
                   {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {0, -1, 0});
    // The box encloses the post, and the sphere is centred on the head: x = (0.9 + 1.6) / 2 =
    // 1.25.
    c.colliders = {boxCollider({0.5f, height, 0.5f}, {0, 0, 0}),
                   sphereCollider(0.4f, {1.25f, height - 0.15f, 0})};
    return c;
}

// Three tyres on top of each other; collides as a simpler eight-sided block.
KitClass tyreStack() {
    const float r = 0.45f;
    const float hole = 0.22f;
    const float h = 0.3f;
    KitClass c("tyre_stack");
    addPart(c, "tyre.png", kLitEffect);
    for (int i = 0; i < 3; ++i) {
        // The tyres start at 0, 0.3 and 0.6, so their tubes meet end to end and need no faces
        // between them.
        const float y = h * static_cast<float>(i);
        c.mesh.addTube({0, y, 0}, r, r, h, 18, 1.0f, 0.0f);
        c.mesh.addTube({0, y, 0}, hole, hole, h, 18, 1.0f, 0.0f, true);
    }
    c.mesh.addDisc({0, 3 * h, 0}, hole, r, 18, true);
    c.mesh.addDisc({0, 3 * h, 0}, 0.0f, hole, 18, false);

    // The mesh collider below finds this mesh by name, so the two names must stay equal.
    MeshBuilder collision("tyre_stack_col");
    collision.addMaterial("tyre_stack_col", "tyre.png");
    collision.addTube({0, 0, 0}, r, r, 3 * h, 8, 1.0f, 0.0f);
    collision.addDisc({0, 3 * h, 0}, 0.0f, r, 8, true);
    collision.addDisc({0, 0, 0}, 0.0f, r, 8, false);
    c.collisionMeshes.push_back(std::move(collision));
    c.colliders = {meshCollider("tyre_stack_col", {0, 0, 0})};
    return c;
}

} // namespace

std::vector<KitClass> thingClasses() {
    std::vector<KitClass> classes;
    classes.push_back(barrel());
    classes.push_back(cone());
    classes.push_back(crate());
    classes.push_back(lampPost());
    classes.push_back(tyreStack());
    return classes;
}

} // namespace kitgen

// The bundled kit loads through the game's definition loader with no error or warning line,
// and every mesh, texture and effect its classes name is there and fits what draws it.

#include "game/collision/BoxColliderDef.h"
#include "game/collision/MeshColliderDef.h"
#include "game/collision/SphereColliderDef.h"
#include "game/defs/GameDefinitions.h"
#include "game/level/LevelReader.h"
#include "game/lua/ScriptBundle.h"
#include "platform/asset/Image.h"
#include "platform/asset/MeshGeometry.h"
#include "platform/fx/EffectParser.h"
#include "resource/CollisionMeshBundle.h"
#include "tests/support/ConsoleCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// Ends in a slash because folder and file names are appended to it directly.
const std::string kData = std::string(TAMBLO_SOURCE_DIR) + "/data/";

// GoogleTest builds a new fixture for every test, so each test loads the whole kit again and
// shares no state with the others.
class BundledKit : public ::testing::Test {
protected:
    // Members are constructed in declaration order, so the capture has to stay first: declared
    // after the definitions, it would start listening once loading had already written its lines.
    testsupport::ConsoleCapture problems{"error", "warning"};
    trelis::ScriptBundle scripts{kData + "script/"};
    trelis::CollisionMeshBundle collisionMeshes{kData + "mesh/"};
    trelis::GameDefinitions definitions{scripts, collisionMeshes};
};

// The subsets (materials) of mesh/NAME.x, or -1 when it does not read.
int subsetCount(const std::string& className) {
    asset::MeshGeometry mesh;
    if (asset::MeshGeometry::readXFile(kData + "mesh/" + className + ".x", mesh) != 0) {
        return -1;
    }
    // Every subset must hold faces, or a part would draw nothing.
    for (std::uint32_t i = 0; i < mesh.materialCount; ++i) {
        // Searches by id instead of by position, as the table may lack an entry for an unused
        // material. With three materials and ranges for ids 0 and 2, the search for 1 finds
        // nothing and the result is -1.
        bool found = false;
        for (const auto& range : mesh.attributes) {
            found = found || (range.AttribId == i && range.FaceCount > 0);
        }
        if (!found) {
            return -1;
        }
    }
    return static_cast<int>(mesh.materialCount);
}

// Gathers statics, things, and the body and wheels of every car into one list. The pointers do not
// own anything and are good only while the definitions live. Entries are not made unique, so
// tallies over the list count entries.
std::vector<const trelis::MeshClass*> everyMeshClass(const trelis::GameDefinitions& definitions) {
    std::vector<const trelis::MeshClass*> classes;
    for (const auto& [name, c] : definitions.staticClasses()) {
        classes.push_back(c.get());
    }
    for (const auto& [name, c] : definitions.thingClasses()) {
        classes.push_back(c.get());
    }
    for (const auto& [name, car] : definitions.cars()) {
        classes.push_back(&car->body());
        for (int i = 0; i < trelis::CarClass::wheelCount; ++i) {
            classes.push_back(&car->wheel(i));
        }
    }
    return classes;
}

// Loading already happened in the fixture's constructor; the body only looks at what was captured
// and what was registered.
TEST_F(BundledKit, LoadsWithoutErrorOrWarning) {
    EXPECT_THAT(problems.lines(), IsEmpty());
    EXPECT_GE(definitions.staticClasses().size(), 8u);
    EXPECT_GE(definitions.thingClasses().size(), 4u);
    ASSERT_EQ(definitions.cars().count("buggy"), 1u);
}

TEST_F(BundledKit, EveryClassMeshHasOneSubsetPerPart) {
    for (const trelis::MeshClass* c : everyMeshClass(definitions)) {
        // Without this check a class with no parts would match a mesh with no materials, 0 against
        // 0.
        ASSERT_FALSE(c->parts().empty()) << c->name();
        // A part count is never negative, so the -1 for an unreadable mesh or an empty subset
        // fails here as well.
        EXPECT_EQ(subsetCount(c->name()), static_cast<int>(c->parts().size())) << c->name();
    }
    EXPECT_EQ(subsetCount("tripod"), 1);
}

// The tallies of parts and colliders cover things and car parts too; only the tag check is limited
// to statics.
TEST_F(BundledKit, StaticClassesLinkAndCollideInEveryWay) {
    int multiPart = 0;
    int withoutColliders = 0;
    std::set<std::string> kinds;
    for (const trelis::MeshClass* c : everyMeshClass(definitions)) {
        multiPart += c->parts().size() >= 2 ? 1 : 0;
        withoutColliders += c->colliders().empty() ? 1 : 0;
        for (const auto& collider : c->colliders()) {
            if (dynamic_cast<const trelis::BoxColliderDef*>(collider.get())) {
                kinds.insert("box");
            } else if (dynamic_cast<const trelis::SphereColliderDef*>(collider.get())) {
                kinds.insert("sphere");
            } else if (dynamic_cast<const trelis::MeshColliderDef*>(collider.get())) {
                kinds.insert("mesh");
            }
        }
    }
    for (const auto& [name, c] : definitions.staticClasses()) {
        // A piece needs one tag to attach to its neighbour and at least one more for the next
        // piece to attach to.
        EXPECT_GE(c->tags().size(), 2u) << name;
    }
    EXPECT_GE(multiPart, 2);
    EXPECT_GE(withoutColliders, 1);
    // Holds only if each of the three kinds turned up at least once somewhere in the kit; how
    // often does not matter.
    EXPECT_EQ(kinds, (std::set<std::string>{"box", "mesh", "sphere"}));
}

// Every piece lies behind its exits and ahead of its entry ("start"), so linked pieces never
// overlap, and where a road leaves it the asphalt edges and the kerbs sit where every road's
// do, so linked roads meet without a step or a gap.
TEST_F(BundledKit, TagsSitAtTheRoadEndsFacingAlongTheRoad) {
    for (const auto& [name, c] : definitions.staticClasses()) {
        if (name == "pillar") {
            continue; // pillars stack along y
        }
        asset::MeshGeometry mesh;
        ASSERT_EQ(asset::MeshGeometry::readXFile(kData + "mesh/" + name + ".x", mesh), 0) << name;
        for (const auto& [tagName, tag] : c->tags()) {
            // Takes mesh positions into the tag's own frame, where the tag is the origin and z
            // runs along the road. The tag's matrix must be invertible for the dereference to be
            // valid.
            const math::Matrix toTag = *math::matrixInverse(tag.matrix);
            // Folds both rules into one test for "not negative". At an exit, a vertex 2 units
            // behind has z = -2 and gives 2, which passes; one 0.5 past it gives -0.5 and fails.
            // At "start" the sign stays as it is.
            const float direction = tagName == "start" ? 1.0f : -1.0f;
            // Whole hundredths can be compared exactly where floats could not, and the set merges
            // vertices that share a position.
            std::set<std::pair<int, int>> section; // (x, y) in hundredths on the tag's plane
            for (std::uint32_t v = 0; v < mesh.vertexCount(); ++v) {
                const float* p = &mesh.vertices[v * mesh.floatsPerVertex()];
                const math::Vector3 local = math::vec3TransformCoord({p[0], p[1], p[2]}, toTag);
                ASSERT_GE(local.z * direction, -1e-3f)
                    << name << " reaches past its tag " << tagName;
                if (std::abs(local.z) < 1e-3f) {
                    section.insert({static_cast<int>(std::lround(local.x * 100)),
                                    static_cast<int>(std::lround(local.y * 100))});
                }
            }
            // In hundredths, the wall is 0.8 wide at its foot and 0.3 wide at height 1. Every
            // other piece must show the common road section, 6 wide with points at heights 0 and
            // 0.15 on both sides. A new static with another profile needs its own case here.
            const std::vector<std::pair<int, int>> edges =
                name == "wall"
                    ? std::vector<std::pair<int, int>>{{-40, 0}, {40, 0}, {-15, 100}, {15, 100}}
                    : std::vector<std::pair<int, int>>{{-300, 0}, {300, 0}, {-300, 15}, {300, 15}};
            for (const auto& edge : edges) {
                // Only the listed points are required; further vertices on the tag's plane are
                // allowed.
                EXPECT_EQ(section.count(edge), 1u)
                    << name << "." << tagName << " lacks (" << edge.first / 100.0 << ", "
                    << edge.second / 100.0 << ")";
            }
        }
    }
}

// A file that does not open gives an empty string and no error. For an effect that surfaces later,
// since empty text cannot declare the shared parameters the test demands.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(BundledKit, PartTexturesDecodeAndEffectsDeclareTheEngineParameters) {
    // Sets, so a file used by many parts is read once. The initial entries are checked even if no
    // part names them.
    std::set<std::string> textures = {"rgb.png"};
    std::set<std::string> effects = {"textured.fx"};
    for (const trelis::MeshClass* c : everyMeshClass(definitions)) {
        for (const trelis::MeshPart& part : c->parts()) {
            textures.insert(part.texture);
            effects.insert(part.fx);
            EXPECT_GE(part.layer, 0) << c->name();
            EXPECT_LE(part.layer, 9) << c->name();
        }
    }
    for (const std::string& texture : textures) {
        asset::Image image;
        EXPECT_EQ(asset::Image::readFile(kData + "tex/" + texture, image), 0) << texture;
        EXPECT_GT(image.width, 1u) << texture;
    }

    // Every effect sees the camera through the pool; the drawn ones take the entity's values.
    effects.insert("_global.fx");
    for (const std::string& effect : effects) {
        const fx::EffectDescription description =
            fx::EffectParser::parse(contents(kData + "fx/" + effect));
        EXPECT_TRUE(description.warnings.empty()) << effect;
        std::set<std::string> shared;
        std::set<std::string> own;
        for (const auto& parameter : description.parameters) {
            (parameter.shared ? shared : own).insert(parameter.name);
        }
        // Compares the whole set, so an additional shared parameter fails just as a missing one
        // does.
        EXPECT_EQ(shared, (std::set<std::string>{"mProjection", "mView", "vEye"})) << effect;
        if (effect != "_global.fx") {
            // These must be declared without sharing: a shared mWorld would land in the other set
            // and be reported as lacking here. Additional parameters of an effect's own are fine.
            for (const char* name : {"mWorld", "tBase", "vColor", "dwCull"}) {
                EXPECT_EQ(own.count(name), 1u) << effect << " lacks " << name;
            }
        }
    }
}

// The statics of a level file by name.
std::map<std::string, const trelis::StaticRecord*>
staticsByName(const trelis::LevelRecords& level) {
    // The pointers lead into the level's own vector, so the level must outlive the map and keep
    // its statics unchanged. If two statics share a name, the later one wins.
    std::map<std::string, const trelis::StaticRecord*> statics;
    for (const trelis::StaticRecord& s : level.statics)
        statics[s.name] = &s;
    return statics;
}

// Every link of the example levels holds as stored: the second static's tag lies on the first
// one's, mirrored by the flips, and its cull mode follows them. Each level mirrors a piece and
// links with flips; the medium track is closed (every road tag is linked), the small one a road
// with two open ends.
TEST_F(BundledKit, ExampleLevelsStoreMatricesThatFollowTheirLinks) {
    // The first two counts are lower limits, so the examples may grow; the number of open road
    // ends must match exactly.
    struct Example {
        const char* file;
        std::size_t minStatics;
        std::size_t minThings;
        std::size_t openRoadEnds;
    };
    for (const Example& example :
         {Example{"medium.lua", 45, 10, 0}, Example{"small.lua", 5, 2, 2}}) {
        SCOPED_TRACE(example.file);
        const trelis::LevelRecords level =
            trelis::readLevel(std::string(TAMBLO_SOURCE_DIR) + "/examples/" + example.file);
        const auto statics = staticsByName(level);
        EXPECT_GE(level.statics.size(), example.minStatics);
        EXPECT_GE(level.things.size(), example.minThings);

        // Vectors are rows here, so the tag's matrix comes first: a point goes from the tag's
        // frame to the piece's and then to the world. Looking up an unknown static or tag name
        // throws, which fails the test.
        auto tagWorld = [&](const std::string& name, const std::string& tag) {
            const trelis::StaticRecord& s = *statics.at(name);
            const trelis::StaticClass* c = definitions.findStaticClass(s.clazz);
            return c->tags().at(tag).matrix * trelis::matrixOf(s.matrix);
        };
        std::set<std::pair<std::string, std::string>> linkedTags;
        int flippedLinks = 0;
        for (const trelis::LinkRecord& link : level.links) {
            math::Matrix meet = tagWorld(link.e1name, link.tag1name);
            int negatives = 0;
            // Rows 0 to 2 are the tag's axes and row 3 its position, which flips must not move.
            // Flips of -1 on both sides of the same axis multiply to 1 and cancel, so that axis
            // neither turns nor counts as negative.
            for (int row = 0; row < 3; ++row) {
                const float flip = link.flips1[row] * link.flips2[row];
                negatives += flip < 0 ? 1 : 0;
                for (int col = 0; col < 3; ++col) {
                    meet(row, col) *= flip;
                }
            }
            flippedLinks += negatives > 0 ? 1 : 0;
            const math::Matrix other = tagWorld(link.e2name, link.tag2name);
            for (int i = 0; i < 16; ++i) {
                EXPECT_NEAR(other.values[i], meet.values[i], 2e-3)
                    << link.e1name << "." << link.tag1name << " - " << link.e2name << "."
                    << link.tag2name;
            }
            // Each mirrored axis reverses the triangles' winding, so only an odd count changes the
            // cull mode. One negative axis turns an unflipped first piece into a flipped second
            // one; two amount to a half turn and leave the mode alike.
            EXPECT_EQ(statics.at(link.e2name)->flipCull,
                      statics.at(link.e1name)->flipCull != (negatives % 2 == 1))
                << link.e2name;
            linkedTags.insert({link.e1name, link.tag1name});
            linkedTags.insert({link.e2name, link.tag2name});
        }
        EXPECT_GE(flippedLinks, 1);
        int mirrored = 0;
        std::vector<std::string> openRoadEnds;
        for (const trelis::StaticRecord& s : level.statics) {
            const std::string& name = s.name;
            // Must stay ahead of the tag loop, which dereferences the same lookup.
            ASSERT_NE(definitions.findStaticClass(s.clazz), nullptr) << s.clazz;
            mirrored += s.flipCull ? 1 : 0;
            // Searching backwards from position 0 can match only there, which makes this a prefix
            // test. Other statics, such as walls, may have unlinked tags without being counted.
            const bool roadPiece = s.clazz.rfind("road_", 0) == 0 || s.clazz == "bridge";
            for (const auto& [tag, classTag] : definitions.findStaticClass(s.clazz)->tags()) {
                if (roadPiece && linkedTags.count({name, tag}) == 0) {
                    // Names are collected instead of counted so that a failed size check prints
                    // which ends are open.
                    openRoadEnds.push_back(name + "." + tag);
                }
            }
        }
        EXPECT_GE(mirrored, 1);
        EXPECT_THAT(openRoadEnds, SizeIs(example.openRoadEnds));
        for (const trelis::ThingRecord& thing : level.things) {
            EXPECT_NE(definitions.findThingClass(thing.clazz), nullptr) << thing.name;
            // A thing refers to its static by name, and that static must exist in the same level
            // file.
            EXPECT_EQ(statics.count(thing.staticName), 1u) << thing.name;
        }
    }
}

} // namespace

/*
 * Feeds effect source text to EffectParser::parse and checks either the description it returns or
 * the ParseError it throws. Malformed sources stand in a table with the expected line and a piece
 * of the message, and one parameterised test runs them. The other tests parse valid text and look
 * at parameters, techniques, passes, samplers, programs and warnings. In a description, states,
 * samplers and passes point to parameters and programs by index, with -1 for none, so the tests
 * compare these with findParameter and findProgram. No state is shared between tests, as each
 * parse call starts from its own text.
 */
#include "platform/fx/EffectParser.h"

#include "platform/fx/ParseError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace fx {
namespace {

constexpr const char* kProgramsAndPass = R"(texture tBase;
int dwCull = 2;
vertex_program vs { void main() { gl_Position = vec4(0.0); } }
fragment_program fs { out vec4 c; void main() { c = vec4(1.0); } }
)";

// One rejected source. `line` counts from 1, `message` needs to be only a part of the error text,
// and `name` becomes the end of the test's name.
struct MalformedCase {
    const char* name;
    std::string source;
    int line;
    const char* message;
};

std::string withPrograms(const std::string& rest) {
    return kProgramsAndPass + rest;
}

class MalformedEffect : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedEffect, IsRejectedAtTheFaultyLine) {
    const MalformedCase& c = GetParam();
    try {
        // If this does not throw, FAIL ends the test and prints the accepted source. An exception
        // of another type is not caught here and fails the test as well.
        EffectParser::parse(c.source);
        FAIL() << "accepted: " << c.source;
    } catch (const ParseError& error) {
        // Both checks are EXPECT, so a wrong line and a wrong message are reported together.
        EXPECT_EQ(error.line(), c.line) << error.what();
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parser, MalformedEffect,
    testing::Values(
        MalformedCase{"UnknownType", "float4 a;\n\nfloat5 b;\n", 3, "unknown type 'float5'"},
        MalformedCase{"MissingSemicolon", "float a = 1\nfloat b;\n", 2,
                      "expected ';' but found 'float'"},
        MalformedCase{"DuplicateParameter", "float a;\nint b;\nfloat4 a;\n", 3,
                      "'a' declared twice"},
        MalformedCase{"TooFewDefaults", "\nfloat3 v = { 1, 2 };\n", 2, "needs 3 numbers, found 2"},
        MalformedCase{"TooManyDefaults", "float2 v = {\n 1,\n 2,\n 3 };\n", 1,
                      "needs 2 numbers, found 3"},
        MalformedCase{"IntDefaultNotInteger", "int i =\n 1.5;\n", 2, "must be an integer"},
        MalformedCase{"TextureDefault", "\ntexture t = 0;\n", 2, "takes no default"},
        MalformedCase{"VectorDefaultWithoutBraces", "float4 v = 1;\n", 1, "needs { }"},
        MalformedCase{"UnterminatedComment", "float a;\n/* open\n\n", 2, "unterminated comment"},
        MalformedCase{"BadCharacter", "float a;\nfloat @b;\n", 2, "unexpected character '@'"},
        MalformedCase{"BadNumber", "float a = 1.5x;\n", 1, "bad number"},
        MalformedCase{"UnclosedProgramBody", "float a;\nvertex_program vs\n{\n void main() {\n}\n",
                      3, "program body not closed"},
        MalformedCase{"UnknownRenderState",
                      withPrograms("technique T\n{\n pass\n {\n  CulMode = CCW;\n }\n}\n"), 9,
                      "unknown render state 'CulMode'"},
        MalformedCase{"UnknownStateConstant",
                      withPrograms("technique T { pass {\n ZFunc = Sometimes;\n } }\n"), 6,
                      "unknown value 'Sometimes' for ZFunc"},
        MalformedCase{"StateFromNonIntParameter",
                      "float f;\ntechnique T { pass {\n AlphaRef = f;\n } }\n", 3,
                      "takes an int parameter"},
        MalformedCase{
            "ParameterJoinedWithBar",
            withPrograms("technique T { pass {\n ColorWriteEnable = dwCull | Red;\n } }\n"), 6,
            "cannot be joined"},
        MalformedCase{
            "UnknownSamplerState",
            withPrograms(
                "technique T { pass {\n Sampler[0] = tBase {\n MinFiltre = Linear; }\n } }\n"),
            7, "unknown sampler state 'MinFiltre'"},
        MalformedCase{"SamplerOfNonTexture",
                      withPrograms("technique T { pass {\n Sampler[0] = dwCull;\n } }\n"), 6,
                      "'dwCull' is not a texture parameter"},
        MalformedCase{"SamplerUnitOutOfRange",
                      withPrograms("technique T { pass {\n Sampler[16] = tBase;\n } }\n"), 6,
                      "out of the range 0 to 15"},
        MalformedCase{
            "SamplerUnitTwice",
            withPrograms(
                "technique T { pass {\n Sampler[1] = tBase;\n Sampler[1] = tBase;\n } }\n"),
            7, "bound twice"},
        MalformedCase{"UnknownProgram",
                      withPrograms("technique T { pass {\n VertexProgram = vsMissing;\n } }\n"), 6,
                      "unknown program 'vsMissing'"},
        MalformedCase{"ProgramOfWrongStage",
                      withPrograms("technique T { pass {\n VertexProgram = fs;\n } }\n"), 6,
                      "'fs' is a fragment program"},
        MalformedCase{"PassWithOneProgram",
                      withPrograms("technique T {\n pass P {\n VertexProgram = vs;\n }\n}\n"), 6,
                      "no fragment program"},
        MalformedCase{"TechniqueWithoutPass", withPrograms("\ntechnique Empty\n{\n}\n"), 6,
                      "technique 'Empty' has no pass"},
        MalformedCase{"GlslVersionTooLow",
                      withPrograms("technique T {\n requires glsl 150;\n pass {} }\n"), 6,
                      "below 330"},
        MalformedCase{"UnknownRequirement",
                      withPrograms("technique T {\n requires hlsl 300;\n pass {} }\n"), 6,
                      "unknown requirement 'hlsl'"},
        MalformedCase{"EndInsideTechnique", withPrograms("technique T {\n pass {}\n"), 7,
                      "found end of file"}),
    [](const testing::TestParamInfo<MalformedCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique, which binds the names in the table.
        return std::string(param.param.name);
    });

// The index counts floats, not bytes: index 4 reads bytes 16 to 19. memcpy avoids reading a float
// through a byte pointer. The range is not checked, so the caller must know that the value is long
// enough.
float floatAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + 4 * index, 4);
    return value;
}

// Reads the first four bytes in the machine's own byte order; the value must hold at least that
// many.
std::int32_t intOf(const std::vector<std::uint8_t>& bytes) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data(), 4);
    return value;
}

TEST(EffectParser, ReadsParametersWithDefaultsAndZerosWithout) {
    const EffectDescription d = EffectParser::parse(R"(
        shared float4x4 mView;
        float4 vColor = { 0.25, -1, 2.5e1, 1.0f };
        int dwCull = -3;
        int mask = 0xFFFFFFFF;
        float f = .5;
        texture tBase;
        float4x4 m = { 1, 2, 3, 4,  5, 6, 7, 8,  9, 10, 11, 12,  13, 14, 15, 16 };
    )");
    // An ASSERT, because the lines below index the list up to 6.
    ASSERT_EQ(d.parameters.size(), 7u);
    EXPECT_TRUE(d.parameters[0].shared);
    EXPECT_FALSE(d.parameters[1].shared);
    EXPECT_EQ(d.parameters[0].type, ParameterType::Float4x4);
    // A float4x4 takes 16 * 4 = 64 bytes, and without a default they are zero.
    EXPECT_EQ(d.parameters[0].defaultValue, std::vector<std::uint8_t>(64, 0));
    EXPECT_EQ(floatAt(d.parameters[1].defaultValue, 0), 0.25f);
    EXPECT_EQ(floatAt(d.parameters[1].defaultValue, 1), -1.0f);
    // 2.5e1 is 25, so exponents are read; the next value shows that a trailing f is accepted.
    EXPECT_EQ(floatAt(d.parameters[1].defaultValue, 2), 25.0f);
    EXPECT_EQ(floatAt(d.parameters[1].defaultValue, 3), 1.0f);
    EXPECT_EQ(intOf(d.parameters[2].defaultValue), -3);
    // 0xFFFFFFFF is above the largest signed int; its bits are kept and read back as -1.
    EXPECT_EQ(intOf(d.parameters[3].defaultValue), -1);
    EXPECT_EQ(floatAt(d.parameters[4].defaultValue, 0), 0.5f);
    // A texture's value is a slot the size of a pointer.
    EXPECT_EQ(d.parameters[5].defaultValue.size(), sizeof(void*));
    // Index 4 is the fifth number written, the first of the second row, so matrices are stored in
    // the order of the text.
    EXPECT_EQ(floatAt(d.parameters[6].defaultValue, 4), 5.0f);
    EXPECT_EQ(floatAt(d.parameters[6].defaultValue, 15), 16.0f);
    EXPECT_EQ(d.parameters[6].line, 8);
}

TEST(EffectParser, ReadsTechniquesPassesStatesAndSamplers) {
    const EffectDescription d = EffectParser::parse(withPrograms(R"(
        technique Best {
            requires glsl 400;
            requires glsl 410;
            pass First {
                cullmode = dwCull;
                ZEnable = true;
                ColorWriteEnable = Red | blue | 0x8;
                SrcBlend = InvSrcAlpha;
                Sampler[3] = tBase { AddressU = Clamp; MinFilter = Linear; MaxAnisotropy = dwCull; }
                VertexProgram = vs;
                FragmentProgram = fs;
            }
            pass { AlphaRef = 128; }
        }
        technique { pass { } }
    )"));
    ASSERT_EQ(d.techniques.size(), 2u);
    const auto& best = d.techniques[0];
    EXPECT_EQ(best.name, "Best");
    // Two requirements, 400 and 410, give 410; the second technique has none and gets 330.
    EXPECT_EQ(best.glslVersion, 410);
    EXPECT_EQ(d.techniques[1].glslVersion, 330);
    ASSERT_EQ(best.passes.size(), 2u);
    const auto& first = best.passes[0];
    EXPECT_EQ(first.name, "First");
    // Only the four render states count here; sampler bindings and programs have fields of their
    // own.
    ASSERT_EQ(first.states.size(), 4u);
    // The source writes `cullmode` in lower case, so state names match without regard to case.
    EXPECT_EQ(first.states[0].state, 22u); // the cull mode, from the int parameter
    EXPECT_EQ(first.states[0].value.parameter, d.findParameter("dwCull"));
    EXPECT_EQ(first.states[1].state, 7u);
    EXPECT_EQ(first.states[1].value.constant, 1u);
    // -1 marks a value that is a constant and not taken from a parameter.
    EXPECT_EQ(first.states[1].value.parameter, -1);
    // Red is 1, blue is 4 and 0x8 adds 8: 1 + 4 + 8 = 13. Names and numbers can be mixed.
    EXPECT_EQ(first.states[2].value.constant, 13u);
    EXPECT_EQ(first.states[3].value.constant, 6u);
    ASSERT_EQ(first.samplers.size(), 1u);
    EXPECT_EQ(first.samplers[0].unit, 3u);
    EXPECT_EQ(first.samplers[0].parameter, d.findParameter("tBase"));
    ASSERT_EQ(first.samplers[0].states.size(), 3u);
    EXPECT_EQ(first.samplers[0].states[0].state, 1u);
    EXPECT_EQ(first.samplers[0].states[0].value.constant, 3u);
    // Sampler states can take their value from an int parameter too, just as render states do.
    EXPECT_EQ(first.samplers[0].states[2].value.parameter, d.findParameter("dwCull"));
    EXPECT_EQ(first.vertexProgram, d.findProgram("vs"));
    EXPECT_EQ(first.fragmentProgram, d.findProgram("fs"));
    // A pass may leave out both programs; naming only one of them is refused, as
    // PassWithOneProgram shows.
    EXPECT_EQ(best.passes[1].vertexProgram, -1);
    EXPECT_EQ(best.passes[1].states[0].value.constant, 128u);
    EXPECT_TRUE(d.warnings.empty());
}

// The braces inside the two comments must not count: otherwise the first } would close the body
// early, or the extra { would keep it open past its end.
TEST(EffectParser, KeepsProgramBodiesVerbatimWithTheirFirstLine) {
    const EffectDescription d =
        EffectParser::parse("float a;\nvertex_program vs\n{\n"
                            "    // a } in a comment\n"
                            "    void main() { /* { */ gl_Position = vec4(a); }\n"
                            "}\nfloat b;\n");
    ASSERT_EQ(d.programs.size(), 1u);
    EXPECT_EQ(d.programs[0].firstLine, 3);
    EXPECT_EQ(d.programs[0].body,
              "\n    // a } in a comment\n    void main() { /* { */ gl_Position = vec4(a); }\n");
    // Parsing goes on after the body, and a program takes no place in the numbering of parameters.
    EXPECT_EQ(d.findParameter("b"), 1);
    EXPECT_EQ(d.parameters[1].line, 7);
}

TEST(EffectParser, WarnsAboutAStateSetTwice) {
    const EffectDescription d =
        EffectParser::parse("technique { pass {\n ZEnable = true;\n\n zenable = false; } }");
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_EQ(d.warnings[0].line, 4);
    EXPECT_NE(d.warnings[0].text.find("'ZEnable' is set twice"), std::string::npos);
    // The later setting, false, is the last entry of the list.
    EXPECT_EQ(d.techniques[0].passes[0].states.back().value.constant, 0u);
}

// Every complete example of the language reference (the ```fx blocks) parses.
TEST(EffectParser, ParsesTheExamplesOfTheReference) {
    std::ifstream file(std::string(TAMBLO_SOURCE_DIR) + "/docs/effect-language.md");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const std::string doc = text.str();
    int examples = 0;
    for (std::size_t start = doc.find("```fx\n"); start != std::string::npos;
         start = doc.find("```fx\n", start)) {
        // The opening fence is three backticks, f, x and a newline: 6 characters. Moving past it
        // also keeps the next search from finding the same fence again.
        start += 6;
        const std::size_t end = doc.find("```", start);
        // A block without a closing fence stops the test, since its length could not be computed.
        ASSERT_NE(end, std::string::npos);
        const std::string block = doc.substr(start, end - start);
        EXPECT_NO_THROW(EffectParser::parse(block)) << block;
        ++examples;
    }
    // Guards against an empty run: if no fence matched, the loop would check nothing and still
    // pass.
    EXPECT_GE(examples, 2);
}

} // namespace
} // namespace fx

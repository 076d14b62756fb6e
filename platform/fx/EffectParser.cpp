/*
 * Turns effect text into an EffectDescription by recursive descent, looking one token ahead in the
 * lexer. parseFile picks a routine by the first word of each declaration, and parseTechnique leads
 * down to passes, program references, samplers and state values. Names are looked up in what
 * description_ holds so far, so parameters and programs must be declared before the technique that
 * uses them. Techniques refer to them by index, which stays right because the lists are only
 * appended to. A fault leaves by exception, so no half-built description is returned.
 */
#include "platform/fx/EffectParser.h"

#include "platform/fx/ParseError.h"
#include "platform/fx/StateTable.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace fx {

namespace {

using Kind = EffectLexer::Kind;
using Token = EffectLexer::Token;

// parseSampler takes units below this, 0 to 15; its error text spells out the 15 and has to change
// along with the number.
constexpr std::uint32_t kSamplerUnits = 16;

// 'text', built by appending: g++ 12 warns falsely of overlapping copies (-Wrestrict) in
// "'" + std::string(text).
std::string quoted(std::string_view text) {
    std::string quotedText = "'";
    quotedText.append(text).append("'");
    return quotedText;
}

std::string describe(const Token& token) {
    if (token.kind == Kind::End)
        return "end of file";
    return quoted(token.text);
}

// Compares exact case, unlike the constant tables: 'True' is not caught here and goes on to the
// lookup in the state's constants, where only the boolean states know it.
bool isTrueOrFalse(std::string_view name) {
    return name == "true" || name == "false";
}

} // namespace

// The parser lives only for this call. std::move is needed because description_ is a member, which
// a plain return would copy.
EffectDescription EffectParser::parse(std::string_view source) {
    EffectParser parser(source);
    parser.parseFile();
    return std::move(parser.description_);
}

void EffectParser::fail(int line, const std::string& message) const {
    throw ParseError(line, message);
}

bool EffectParser::nextIsSymbol(std::string_view symbol) const {
    return lexer_.peek().kind == Kind::Symbol && lexer_.peek().text == symbol;
}

// Consumes the symbol only on a match; on false the lexer has not moved, so callers can try one
// alternative after another.
bool EffectParser::acceptSymbol(std::string_view symbol) {
    if (!nextIsSymbol(symbol))
        return false;
    lexer_.next();
    return true;
}

void EffectParser::expectSymbol(std::string_view symbol) {
    if (!nextIsSymbol(symbol))
        fail(lexer_.peek().line,
             "expected '" + std::string(symbol) + "' but found " + describe(lexer_.peek()));
    lexer_.next();
}

Token EffectParser::expectIdentifier(std::string_view what) {
    if (lexer_.peek().kind != Kind::Identifier)
        fail(lexer_.peek().line,
             "expected " + std::string(what) + " but found " + describe(lexer_.peek()));
    return lexer_.next();
}

// The minus sign arrives as a symbol of its own, so -5 is read as two tokens and still counts as
// an integer.
double EffectParser::parseNumber(bool& isInteger) {
    const bool negative = acceptSymbol("-");
    const Token& token = lexer_.peek();
    if (token.kind != Kind::Integer && token.kind != Kind::Float)
        fail(token.line, "expected a number but found " + describe(token));
    // Read before next(), since 'token' refers to the lexer's current token, which next()
    // replaces.
    isInteger = token.kind == Kind::Integer;
    const double value = lexer_.next().number;
    return negative ? -value : value;
}

void EffectParser::parseFile() {
    while (lexer_.peek().kind != Kind::End) {
        const Token& token = lexer_.peek();
        if (token.kind != Kind::Identifier)
            fail(token.line, "expected a declaration but found " + describe(token));
        // The keywords are tested first, because whatever word is left is taken for the start of a
        // parameter: a misspelt 'techniqe' ends in parseParameter as an unknown type.
        if (token.text == "technique")
            parseTechnique();
        else if (token.text == "vertex_program")
            parseProgram(EffectDescription::Stage::Vertex);
        else if (token.text == "fragment_program")
            parseProgram(EffectDescription::Stage::Fragment);
        else
            parseParameter();
    }
}

void EffectParser::parseParameter() {
    EffectDescription::Parameter parameter;
    parameter.line = lexer_.peek().line;
    if (lexer_.peek().text == "shared") {
        parameter.shared = true;
        lexer_.next();
    }
    const Token typeToken = expectIdentifier("a parameter type");
    const auto type = parameterTypeFromName(typeToken.text);
    if (!type)
        fail(typeToken.line, "unknown type '" + std::string(typeToken.text) + "'");
    parameter.type = *type;
    const Token name = expectIdentifier("a parameter name");
    parameter.name = std::string(name.text);
    parameter.line = name.line;
    if (description_.findParameter(parameter.name) >= 0)
        fail(name.line, "parameter '" + parameter.name + "' declared twice");
    // Without a default the value is all zero bytes, so a float4x4 starts as 64 zero bytes and not
    // as the identity matrix.
    parameter.defaultValue.assign(valueSize(parameter.type), 0);
    if (acceptSymbol("="))
        parseDefault(parameter, name.line);
    expectSymbol(";");
    description_.parameters.push_back(std::move(parameter));
}

void EffectParser::parseDefault(EffectDescription::Parameter& parameter, int line) {
    // Must come before the count below, which would take the bytes of a pointer for 4-byte
    // numbers.
    if (parameter.type == ParameterType::Texture)
        fail(line, "a texture parameter takes no default");
    // Each number takes 4 bytes, so a float3 of 12 bytes wants 3 numbers and a float4x4 wants 16.
    // Only types with a count of 1 may leave out the braces.
    const std::size_t count = valueSize(parameter.type) / 4;
    const bool braced = acceptSymbol("{");
    if (!braced && count != 1)
        fail(line, "the default of a " + std::string(typeName(parameter.type)) +
                       " needs { } with " + std::to_string(count) + " numbers");
    std::size_t given = 0;
    do {
        // Tested before each number, so a trailing comma as in { 1, 2, } is allowed. An empty { }
        // also leaves here, with given at 0, and is refused by the count check at the end.
        if (braced && nextIsSymbol("}"))
            break;
        const int numberLine = lexer_.peek().line;
        bool isInteger = false;
        const double value = parseNumber(isInteger);
        // Numbers beyond the count are parsed and counted but not stored, which keeps the write
        // inside defaultValue and lets the message give the true total: a float3 with { 1, 2, 3, 4
        // } reports 3 needed, 4 found.
        if (given < count) {
            std::uint8_t* slot = parameter.defaultValue.data() + 4 * given;
            if (parameter.type == ParameterType::Int) {
                if (!isInteger)
                    fail(numberLine, "the default of an int must be an integer");
                // The upper limit is that of an unsigned 32-bit number, so bit patterns fit as
                // well as signed values. 4294967295 is stored as 0xFFFFFFFF, the same four bytes
                // as -1; 4294967296 is refused.
                if (value < std::numeric_limits<std::int32_t>::min() || value > 0xFFFFFFFFu)
                    fail(numberLine, "the default is out of the range of an int");
                // The step through int64_t makes negative numbers wrap in a defined way;
                // converting a negative double straight to uint32_t is undefined.
                const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
                std::memcpy(slot, &bits, 4);
            } else {
                const auto single = static_cast<float>(value);
                if (!std::isfinite(single))
                    fail(numberLine, "the default is out of the range of a float");
                std::memcpy(slot, &single, 4);
            }
        }
        ++given;
    } while (braced && acceptSymbol(","));
    if (braced)
        expectSymbol("}");
    if (given != count)
        fail(line, "the default of a " + std::string(typeName(parameter.type)) + " needs " +
                       std::to_string(count) + (count == 1 ? " number" : " numbers") + ", found " +
                       std::to_string(given));
}

void EffectParser::parseProgram(EffectDescription::Stage stage) {
    lexer_.next();
    const Token name = expectIdentifier("a program name");
    EffectDescription::Program program;
    program.name = std::string(name.text);
    program.stage = stage;
    program.line = name.line;
    if (description_.findProgram(program.name) >= 0)
        fail(name.line, "program '" + program.name + "' declared twice");
    // readBody takes the opening and the closing brace itself, so no expectSymbol stands around
    // it. firstLine is kept so that programSource can number the GLSL lines as in the effect file.
    EffectLexer::Body body = lexer_.readBody();
    program.body = std::move(body.text);
    program.firstLine = body.firstLine;
    description_.programs.push_back(std::move(program));
}

void EffectParser::parseTechnique() {
    EffectDescription::Technique technique;
    technique.line = lexer_.next().line;
    if (lexer_.peek().kind == Kind::Identifier)
        technique.name = std::string(lexer_.next().text);
    expectSymbol("{");
    while (!acceptSymbol("}")) {
        const Token& token = lexer_.peek();
        if (token.kind == Kind::Identifier && token.text == "requires")
            parseRequirement(technique);
        else if (token.kind == Kind::Identifier && token.text == "pass")
            parsePass(technique);
        else
            fail(token.line, "expected 'pass', 'requires' or '}' but found " + describe(token));
    }
    if (technique.passes.empty())
        fail(technique.line, "technique" +
                                 (technique.name.empty() ? "" : " '" + technique.name + "'") +
                                 " has no pass");
    description_.techniques.push_back(std::move(technique));
}

void EffectParser::parseRequirement(EffectDescription::Technique& technique) {
    lexer_.next();
    const Token what = expectIdentifier("a requirement");
    if (what.text != "glsl")
        fail(what.line, "unknown requirement '" + std::string(what.text) + "'");
    const Token& version = lexer_.peek();
    if (version.kind != Kind::Integer)
        fail(version.line, "expected a GLSL version such as 330 but found " + describe(version));
    if (version.integer < 330)
        fail(version.line, "GLSL version " + std::string(version.text) + " is below 330");
    // A technique may hold several requirements and the highest one counts: after 'requires glsl
    // 400;' a later 'requires glsl 330;' does not lower the version.
    technique.glslVersion =
        std::max(technique.glslVersion, static_cast<int>(lexer_.next().integer));
    expectSymbol(";");
}

void EffectParser::parsePass(EffectDescription::Technique& technique) {
    EffectDescription::Pass pass;
    pass.line = lexer_.next().line;
    if (lexer_.peek().kind == Kind::Identifier)
        pass.name = std::string(lexer_.next().text);
    expectSymbol("{");
    while (!acceptSymbol("}")) {
        const Token item = expectIdentifier("a pass state or '}'");
        // These three words are matched ignoring case, as state names are, whereas 'pass',
        // 'requires' and 'technique' need exact case. Any other word is taken for a render state.
        if (equalsIgnoringCase(item.text, "VertexProgram"))
            parseProgramReference(pass, EffectDescription::Stage::Vertex, item.line);
        else if (equalsIgnoringCase(item.text, "FragmentProgram"))
            parseProgramReference(pass, EffectDescription::Stage::Fragment, item.line);
        else if (equalsIgnoringCase(item.text, "Sampler"))
            parseSampler(pass, item.line);
        else
            parseAssignment(pass.states, item.text, item.line, false);
    }
    // A negative index means not set. Both programs or neither is accepted; the check waits for
    // the closing brace because the two may come in either order.
    if ((pass.vertexProgram < 0) != (pass.fragmentProgram < 0))
        fail(pass.line, pass.vertexProgram < 0
                            ? "pass has a fragment program but no vertex program"
                            : "pass has a vertex program but no fragment program");
    technique.passes.push_back(std::move(pass));
}

void EffectParser::parseProgramReference(EffectDescription::Pass& pass,
                                         EffectDescription::Stage stage, int line) {
    const bool vertex = stage == EffectDescription::Stage::Vertex;
    int& slot = vertex ? pass.vertexProgram : pass.fragmentProgram;
    if (slot >= 0)
        fail(line, vertex ? "pass has two vertex programs" : "pass has two fragment programs");
    expectSymbol("=");
    const Token name = expectIdentifier("a program name");
    const int index = description_.findProgram(name.text);
    if (index < 0)
        fail(name.line, "unknown program '" + std::string(name.text) + "'");
    // Vertex and fragment programs share one list and one set of names, so a name that is found
    // may still be of the wrong stage.
    if (description_.programs[static_cast<std::size_t>(index)].stage != stage)
        fail(name.line, quoted(name.text) + " is " +
                            (vertex ? "a fragment program, not a vertex program"
                                    : "a vertex program, not a fragment program"));
    slot = index;
    expectSymbol(";");
}

void EffectParser::parseSampler(EffectDescription::Pass& pass, int line) {
    EffectDescription::SamplerBinding binding;
    binding.line = line;
    expectSymbol("[");
    const Token& unit = lexer_.peek();
    if (unit.kind != Kind::Integer)
        fail(unit.line, "expected a sampler unit but found " + describe(unit));
    if (unit.integer >= kSamplerUnits)
        fail(unit.line, "sampler unit " + std::string(unit.text) + " is out of the range 0 to 15");
    binding.unit = static_cast<std::uint32_t>(lexer_.next().integer);
    for (const auto& other : pass.samplers) {
        if (other.unit == binding.unit)
            fail(line,
                 "sampler unit " + std::to_string(binding.unit) + " is bound twice in the pass");
    }
    expectSymbol("]");
    expectSymbol("=");
    const Token name = expectIdentifier("a texture parameter");
    binding.parameter = description_.findParameter(name.text);
    if (binding.parameter < 0)
        fail(name.line, "unknown parameter '" + std::string(name.text) + "'");
    if (description_.parameters[static_cast<std::size_t>(binding.parameter)].type !=
        ParameterType::Texture)
        fail(name.line, quoted(name.text) + " is not a texture parameter");
    // The state block is optional. After its '}' a ';' may stand or be left out, so the result of
    // acceptSymbol is ignored there; without a block the ';' is required.
    if (acceptSymbol("{")) {
        while (!acceptSymbol("}")) {
            const Token state = expectIdentifier("a sampler state or '}'");
            parseAssignment(binding.states, state.text, state.line, true);
        }
        acceptSymbol(";");
    } else {
        expectSymbol(";");
    }
    pass.samplers.push_back(std::move(binding));
}

void EffectParser::parseAssignment(std::vector<EffectDescription::StateAssignment>& states,
                                   std::string_view stateName, int line, bool sampler) {
    const StateDefinition* definition =
        sampler ? findSamplerState(stateName) : findRenderState(stateName);
    if (!definition)
        fail(line, std::string(sampler ? "unknown sampler state '" : "unknown render state '") +
                       std::string(stateName) + "'");
    expectSymbol("=");
    EffectDescription::StateAssignment assignment;
    assignment.state = definition->state;
    assignment.line = line;
    assignment.value = parseValue(definition->name, *definition);
    expectSymbol(";");
    // A repeat is kept in the list beside the earlier one, so whoever applies the list must go in
    // order for the last value to hold.
    for (const auto& earlier : states) {
        if (earlier.state == assignment.state) {
            description_.warnings.push_back(
                {line, quoted(definition->name) + " is set twice; the last value holds"});
        }
    }
    states.push_back(assignment);
}

// Reads terms joined by '|' into one value: either a constant, built up by OR from numbers and
// names, or the index of an int parameter, whose own value is not looked up here.
EffectDescription::Value EffectParser::parseValue(std::string_view stateName,
                                                  const StateDefinition& definition) {
    EffectDescription::Value value;
    int terms = 0;
    do {
        const Token token = lexer_.next();
        if (token.kind == Kind::Integer) {
            value.constant |= static_cast<std::uint32_t>(token.integer);
        } else if (token.kind == Kind::Identifier) {
            // Parameters are looked up first, so one named like a constant hides it: after 'int
            // One;', SrcBlend = One refers to the parameter.
            const int parameter = description_.findParameter(token.text);
            if (parameter >= 0) {
                const auto& declared = description_.parameters[static_cast<std::size_t>(parameter)];
                if (declared.type != ParameterType::Int)
                    fail(token.line, "'" + declared.name + "' is " +
                                         std::string(typeName(declared.type)) +
                                         "; a state value takes an int parameter");
                // Both sides have to be looked at: terms > 0 catches 'Red | p', and the '|' still
                // waiting in the lexer catches 'p | Red'.
                if (terms > 0 || nextIsSymbol("|"))
                    fail(token.line, "a parameter value cannot be joined with '|'");
                value.parameter = parameter;
            } else if (isTrueOrFalse(token.text)) {
                value.constant |= token.text == "true" ? 1u : 0u;
            } else {
                const StateConstant* found = nullptr;
                for (const StateConstant& constant : definition.constants) {
                    if (equalsIgnoringCase(constant.name, token.text))
                        found = &constant;
                }
                if (!found)
                    fail(token.line, "unknown value '" + std::string(token.text) + "' for " +
                                         std::string(stateName));
                value.constant |= found->value;
            }
        } else {
            fail(token.line, "expected a value for " + std::string(stateName) + " but found " +
                                 describe(token));
        }
        ++terms;
    } while (acceptSymbol("|"));
    return value;
}

} // namespace fx

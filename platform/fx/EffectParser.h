/*
 * Declares a recursive-descent parser whose only public way in is the static parse; the
 * constructor is private, so a parser is made for one source and then dropped. The routines share
 * two pieces of state: the lexer, which holds the place in the text, and the description being
 * filled.
 */
#pragma once

#include "platform/fx/EffectDescription.h"
#include "platform/fx/EffectLexer.h"
#include "platform/fx/StateTable.h"

#include <string_view>

namespace fx {

// Reads effect-file text (the language of docs/effect-language.md) into an
// EffectDescription. Stops at the first fault with ParseError and its line;
// warnings are collected in the description.
class EffectParser {
public:
    static EffectDescription parse(std::string_view source);

private:
    explicit EffectParser(std::string_view source) : lexer_(source) {}

    void parseFile();
    void parseParameter();
    // line: where the parameter's name stands, for faults that concern the default as a whole.
    void parseDefault(EffectDescription::Parameter& parameter, int line);
    void parseProgram(EffectDescription::Stage stage);
    void parseTechnique();
    void parseRequirement(EffectDescription::Technique& technique);
    void parsePass(EffectDescription::Technique& technique);
    void parseProgramReference(EffectDescription::Pass& pass, EffectDescription::Stage stage,
                               int line);
    void parseSampler(EffectDescription::Pass& pass, int line);
    void parseAssignment(std::vector<EffectDescription::StateAssignment>& states,
                         std::string_view stateName, int line, bool sampler);
    EffectDescription::Value parseValue(std::string_view stateName,
                                        const StateDefinition& definition);

    // what: the wording for the expected item, used only in the error text.
    EffectLexer::Token expectIdentifier(std::string_view what);
    void expectSymbol(std::string_view symbol);
    bool acceptSymbol(std::string_view symbol);
    bool nextIsSymbol(std::string_view symbol) const;
    double parseNumber(bool& isInteger);
    [[noreturn]] void fail(int line, const std::string& message) const;

    // Works on a view of the source, which therefore has to stay alive until parse returns.
    EffectLexer lexer_;
    EffectDescription description_;
};

} // namespace fx

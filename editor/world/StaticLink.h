#pragma once

#include <cstdint>
#include <functional>

// Links between statics. A link is a pair of tag slots of two statics that name each other as
// peers; each side keeps its own flips. Every operation takes the document's link counter: one
// value of it makes one propagation pass, in which the two slots of every re-aligned link are
// stamped with it so that the pass never walks back over them.

namespace trelis {

class StaticEntity;
struct TagSlot;

// Joins slot a (of static A) to slot b (of static B): B is moved and turned so that b's tag
// lies on a's, with a's axes turned over where the two sides' flips multiply to -1, and culls
// with A's winding turned over once per such axis; the two slots become peers stamped with
// the counter's current value, and everything linked to B follows (propagateLinks). A never
// moves. When b's tag matrix cannot be inverted nothing happens and false is returned.
bool linkTags(TagSlot& a, TagSlot& b, std::int32_t& linkCounter);

// After static s has moved: updates it, then re-aligns, slot by slot, every linked static not
// yet stamped in this pass onto it, and so on outwards, in the order a depth-first recursion
// would take, but without recursing, so that chains of any length are safe.
void propagateLinks(StaticEntity& s, std::int32_t& linkCounter);
// The walk of propagateLinks without its updates: each static re-aligned gets its local and
// culling and is passed to aligned before the walk goes on from it. Its world and what
// derives from it come with its next update.
void alignLinked(StaticEntity& s, std::int32_t& linkCounter,
                 const std::function<void(StaticEntity&)>& aligned);

// Breaks a's link, if any; nothing moves and the flips stay.
void unlinkTag(TagSlot& a);

} // namespace trelis

#include "editor/world/LevelFile.h"

#include "editor/world/Level.h"
#include "game/defs/MeshClass.h"
#include "game/entities/StaticEntity.h"
#include "game/level/LevelWriter.h"

#include <algorithm>
#include <vector>

namespace trelis {

namespace {

// The world matrix the level's next update gives the entity: its local, times its parent's
// world as that update gives it (the same products in the same order, so the same bits).
math::Matrix placedWorld(const Entity& entity) {
    const Entity* const parent = entity.attachedTo();
    return parent ? math::matrixMultiply(entity.local(), placedWorld(*parent)) : entity.local();
}

// The records of one table that could not be built, by name (as the key gives it) and
// otherwise as they were read, handed out in turn among the built ones.
template <typename Record> class KeptRecords {
public:
    template <typename Key> KeptRecords(const std::vector<Record>& kept, Key key) {
        records_.reserve(kept.size());
        for (const Record& record : kept)
            records_.push_back(&record);
        std::stable_sort(records_.begin(), records_.end(),
                         [&key](const Record* a, const Record* b) { return key(*a) < key(*b); });
    }

    // Hands each kept record ordered before a built record of that name to give, which a
    // built record precedes among equal names; with no name, all that are left.
    template <typename Key, typename Give>
    void giveBefore(const std::string* name, Key key, Give give) {
        for (; next_ != records_.size() && (!name || key(*records_[next_]) < *name); ++next_)
            give(*records_[next_]);
    }

private:
    std::vector<const Record*> records_;
    std::size_t next_ = 0;
};

const std::string& staticName(const StaticRecord& record) {
    return record.name;
}
const std::string& thingName(const ThingRecord& record) {
    return record.name;
}
const std::string& firstStaticName(const LinkRecord& record) {
    return record.e1name;
}

const std::string noStatic;

// Walks the level as its file holds it: statics by name, then things by name, then links as
// Level::forEachLink reports them, each table with its records that could not be built merged
// in by name. The statics are walked once: the links are taken as their slots are met.
template <typename Sink> void walkLevel(const Level& level, Sink& sink) {
    const LevelRecords& unbuilt = level.unbuilt();
    std::vector<const TagSlot*> links;

    KeptRecords<StaticRecord> keptStatics(unbuilt.statics, staticName);
    const auto giveStatic = [&sink](const StaticRecord& r) {
        sink.staticRecord(r.name, r.clazz, r.matrix, r.flipCull);
    };
    sink.beginStatics();
    for (const auto& [name, entity] : level.statics().entries()) {
        if (entity->isDead())
            continue;
        keptStatics.giveBefore(&name, staticName, giveStatic);
        sink.staticRecord(name, entity->meshClass().name(), levelMatrixOf(placedWorld(*entity)),
                          entity->flipCull());
        if (const auto* placed = dynamic_cast<const StaticEntity*>(entity.get()))
            for (const TagSlot& slot : placed->tagSlots())
                if (level.reportsLinkFrom(slot))
                    links.push_back(&slot);
    }
    keptStatics.giveBefore(nullptr, staticName, giveStatic);
    sink.endTable();

    KeptRecords<ThingRecord> keptThings(unbuilt.things, thingName);
    const auto giveThing = [&sink](const ThingRecord& r) {
        sink.thing(r.name, r.clazz, r.staticName, r.matrix);
    };
    sink.beginThings();
    for (const auto& [name, entity] : level.things().entries()) {
        if (entity->isDead())
            continue;
        keptThings.giveBefore(&name, thingName, giveThing);
        const auto* on = static_cast<const MeshEntity*>(entity->attachedTo());
        sink.thing(name, entity->meshClass().name(), on ? on->name() : noStatic,
                   levelMatrixOf(placedWorld(*entity)));
    }
    keptThings.giveBefore(nullptr, thingName, giveThing);
    sink.endTable();

    KeptRecords<LinkRecord> keptLinks(unbuilt.links, firstStaticName);
    const auto giveLink = [&sink](const LinkRecord& r) {
        sink.link(r.e1name, r.e2name, r.tag1name, r.tag2name, r.flips1, r.flips2);
    };
    sink.beginLinks();
    for (const TagSlot* slot : links) {
        const std::string& first = slot->owner->name();
        keptLinks.giveBefore(&first, firstStaticName, giveLink);
        sink.link(first, slot->peer->owner->name(), slot->tag->name, slot->peer->tag->name,
                  slot->flips, slot->peer->flips);
    }
    keptLinks.giveBefore(nullptr, firstStaticName, giveLink);
    sink.endTable();
}

// Gathers the walk as records.
class RecordSink {
public:
    explicit RecordSink(LevelRecords& records) : records_(records) {}

    void beginStatics() {}
    void beginThings() {}
    void beginLinks() {}
    void endTable() {}
    void staticRecord(const std::string& name, const std::string& clazz, const LevelMatrix& matrix,
                      bool flipCull) {
        records_.statics.push_back({name, clazz, matrix, flipCull});
    }
    void thing(const std::string& name, const std::string& clazz, const std::string& on,
               const LevelMatrix& matrix) {
        records_.things.push_back({name, clazz, on, matrix});
    }
    void link(const std::string& e1name, const std::string& e2name, const std::string& tag1name,
              const std::string& tag2name, const LevelFlips& flips1, const LevelFlips& flips2) {
        records_.links.push_back({e1name, e2name, tag1name, tag2name, flips1, flips2});
    }

private:
    LevelRecords& records_;
};

// Writes the walk through a level writer.
class WriterSink {
public:
    explicit WriterSink(LevelWriter& writer) : writer_(writer) {}

    void beginStatics() { writer_.beginStatics(); }
    void beginThings() { writer_.beginThings(); }
    void beginLinks() { writer_.beginLinks(); }
    void endTable() { writer_.endTable(); }
    void staticRecord(const std::string& name, const std::string& clazz, const LevelMatrix& matrix,
                      bool flipCull) {
        writer_.writeStatic(name, clazz, matrix, flipCull);
    }
    void thing(const std::string& name, const std::string& clazz, const std::string& on,
               const LevelMatrix& matrix) {
        writer_.writeThing(name, clazz, on, matrix);
    }
    void link(const std::string& e1name, const std::string& e2name, const std::string& tag1name,
              const std::string& tag2name, const LevelFlips& flips1, const LevelFlips& flips2) {
        writer_.writeLink(e1name, e2name, tag1name, tag2name, flips1, flips2);
    }

private:
    LevelWriter& writer_;
};

} // namespace

LevelRecords captureLevel(const Level& level) {
    LevelRecords records;
    records.statics.reserve(level.statics().entries().size() + level.unbuilt().statics.size());
    records.things.reserve(level.things().entries().size() + level.unbuilt().things.size());
    RecordSink sink(records);
    walkLevel(level, sink);
    return records;
}

void saveLevel(const Level& level, const std::string& path) {
    LevelWriter writer;
    writer.open(path);
    WriterSink sink(writer);
    walkLevel(level, sink);
    writer.close();
}

} // namespace trelis

#include "editor/world/LevelFile.h"

#include "editor/world/Level.h"
#include "game/defs/MeshClass.h"
#include "game/entities/StaticEntity.h"
#include "game/level/LevelText.h"
#include "game/level/LevelWriter.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <map>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace trelis {

namespace {

using Entry = std::pair<const std::string, EntityRef<MeshEntity>>;

// A level is walked in runs of names, each on a thread of its own: as many as the machine has
// cores, up to maximumRuns and so that each run has at least minimumRun entities.
constexpr std::size_t maximumRuns = 4;
constexpr std::size_t minimumRun = 2000;

// The text a record takes, about, to make room for a run's records at once.
constexpr std::size_t recordTextSize = 192;

// How many entries ahead the walk asks for the memory it will read, so that its waits on memory
// overlap instead of coming one after another.
constexpr std::size_t lookAhead = 8;

// Asks for the entity's fields and its name (an entity is a few cache lines).
void prefetch(const Entry& entry) {
    const auto* fields = reinterpret_cast<const char*>(entry.second.get());
    for (std::size_t line = 0; line < 7; ++line)
        __builtin_prefetch(fields + 64 * line);
    __builtin_prefetch(entry.first.data());
}

// The world matrix the level's next update gives the entity: its local, times its parent's
// world as that update gives it (the same products in the same order, so the same bits).
math::Matrix placedWorld(const Entity& entity) {
    const Entity* const parent = entity.attachedTo();
    return parent ? math::matrixMultiply(entity.local(), placedWorld(*parent)) : entity.local();
}

// The name that orders a record among the built ones of its table.
const std::string& orderName(const StaticRecord& record) {
    return record.name;
}
const std::string& orderName(const ThingRecord& record) {
    return record.name;
}
const std::string& orderName(const LinkRecord& record) {
    return record.e1name;
}

const std::string noStatic;

// A container's entries by name, dead ones too (the walk leaves them out), gathered from both
// ends of its map at once: going from node to node of a map waits on memory at every step.
// Each end takes entries in batches until the two have taken them all.
class EntriesOf {
public:
    explicit EntriesOf(const EntityContainer& container)
        : map_(container.entries()), entries_(map_.size()) {}

    void takeFromFront() {
        auto node = map_.begin();
        std::size_t next = 0;
        for (std::size_t count; (count = claim()) != 0;)
            for (; count != 0; --count, ++node)
                entries_[next++] = &*node;
    }
    void takeFromBack() {
        auto node = map_.end();
        std::size_t next = entries_.size();
        for (std::size_t count; (count = claim()) != 0;)
            for (; count != 0; --count)
                entries_[--next] = &*--node;
    }
    std::vector<const Entry*> take() { return std::move(entries_); }

private:
    static constexpr std::size_t batch = 64;

    // How many more entries an end may take: a batch, what is left, or none.
    std::size_t claim() {
        const std::size_t start = claimed_.fetch_add(batch);
        return start < entries_.size() ? std::min(batch, entries_.size() - start) : 0;
    }

    const std::map<std::string, EntityRef<MeshEntity>>& map_;
    std::vector<const Entry*> entries_;
    std::atomic<std::size_t> claimed_{0};
};

// The records of a table that could not be built, by name and otherwise as they were read.
template <typename Record> std::vector<const Record*> inNameOrder(const std::vector<Record>& kept) {
    std::vector<const Record*> ordered;
    ordered.reserve(kept.size());
    for (const Record& record : kept)
        ordered.push_back(&record);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Record* a, const Record* b) {
        return orderName(*a) < orderName(*b);
    });
    return ordered;
}

// Where each of count runs of entries begins (and, last, their end): runs of about equal length.
std::vector<std::size_t> runBounds(std::size_t entries, std::size_t count) {
    std::vector<std::size_t> bounds(count + 1);
    for (std::size_t run = 0; run <= count; ++run)
        bounds[run] = entries * run / count;
    return bounds;
}

// The kept records of each run, their names from its first entry's on and before the next
// run's first entry's (the first run also takes those before, the last those after): a kept
// record follows the built ones of its name.
template <typename Record>
std::vector<std::span<const Record* const>> keptRuns(const std::vector<const Record*>& kept,
                                                     const std::vector<const Entry*>& entries,
                                                     const std::vector<std::size_t>& bounds) {
    const std::size_t count = bounds.size() - 1;
    std::vector<std::size_t> starts(count + 1, kept.size());
    starts[0] = 0;
    for (std::size_t run = 1; run < count; ++run)
        if (bounds[run] < entries.size()) {
            const std::string& first = entries[bounds[run]]->first;
            starts[run] = static_cast<std::size_t>(
                std::lower_bound(
                    kept.begin(), kept.end(), first,
                    [](const Record* r, const std::string& name) { return orderName(*r) < name; }) -
                kept.begin());
        }
    std::vector<std::span<const Record* const>> runs;
    for (std::size_t run = 0; run < count; ++run)
        runs.emplace_back(kept.data() + starts[run], starts[run + 1] - starts[run]);
    return runs;
}

// Hands out the kept records of a run in turn, each before the first built record whose name
// comes later.
template <typename Record> class KeptRecords {
public:
    explicit KeptRecords(std::span<const Record* const> records) : records_(records) {}

    template <typename Give> void giveBefore(const std::string& name, Give give) {
        for (; next_ < records_.size() && orderName(*records_[next_]) < name; ++next_)
            give(*records_[next_]);
    }
    template <typename Give> void giveRest(Give give) {
        for (; next_ < records_.size(); ++next_)
            give(*records_[next_]);
    }

private:
    std::span<const Record* const> records_;
    std::size_t next_ = 0;
};

// One run of the walk: a stretch of the statics and the links reported from them, a stretch of
// the things, and the kept records of those names.
struct Run {
    std::span<const Entry* const> statics;
    std::span<const Entry* const> things;
    std::span<const StaticRecord* const> keptStatics;
    std::span<const ThingRecord* const> keptThings;
    std::span<const LinkRecord* const> keptLinks;
};

// Hands emit each live entity of entries in turn and give each kept record before the first
// entity whose name comes later, asking memory for each entity a few entries ahead.
template <typename Record, typename Give, typename Emit>
void walkLive(std::span<const Entry* const> entries, std::span<const Record* const> kept,
              const Give& give, const Emit& emit) {
    KeptRecords<Record> records(kept);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index + lookAhead < entries.size())
            prefetch(*entries[index + lookAhead]);
        const Entry* const entry = entries[index];
        const MeshEntity& entity = *entry->second;
        if (entity.isDead())
            continue;
        records.giveBefore(entry->first, give);
        emit(entry->first, entity);
    }
    records.giveRest(give);
}

// Hands one run's records to sink: statics, things, then links as Level::forEachLink reports
// them, each table with its kept records merged in by name. The statics are walked once: the
// links are taken as their slots are met.
template <typename Sink> void walkRun(const Level& level, const Run& run, Sink& sink) {
    std::vector<const TagSlot*> links;
    walkLive(
        run.statics, run.keptStatics,
        [&sink](const StaticRecord& r) {
            sink.staticRecord(r.name, r.clazz, r.matrix, r.flipCull);
        },
        [&](const std::string& name, const MeshEntity& entity) {
            sink.staticRecord(name, entity.meshClass().name(), levelMatrixOf(placedWorld(entity)),
                              entity.flipCull());
            if (const auto* placed = dynamic_cast<const StaticEntity*>(&entity))
                for (const TagSlot& slot : placed->tagSlots())
                    if (level.reportsLinkFrom(slot))
                        links.push_back(&slot);
        });
    walkLive(
        run.things, run.keptThings,
        [&sink](const ThingRecord& r) { sink.thing(r.name, r.clazz, r.staticName, r.matrix); },
        [&sink](const std::string& name, const MeshEntity& entity) {
            const auto* on = static_cast<const MeshEntity*>(entity.attachedTo());
            sink.thing(name, entity.meshClass().name(), on ? on->name() : noStatic,
                       levelMatrixOf(placedWorld(entity)));
        });

    KeptRecords<LinkRecord> keptLinks(run.keptLinks);
    const auto giveLink = [&sink](const LinkRecord& r) {
        sink.link(r.e1name, r.e2name, r.tag1name, r.tag2name, r.flips1, r.flips2);
    };
    for (const TagSlot* slot : links) {
        const std::string& first = slot->owner->name();
        keptLinks.giveBefore(first, giveLink);
        sink.link(first, slot->peer->owner->name(), slot->tag->name, slot->peer->tag->name,
                  slot->flips, slot->peer->flips);
    }
    keptLinks.giveRest(giveLink);
}

// Runs work(0) to work(count - 1), all but the first on threads of their own, and rethrows
// the first failure once all have ended.
template <typename Work> void runTogether(std::size_t count, const Work& work) {
    std::vector<std::exception_ptr> failures(count);
    const auto attempt = [&work, &failures](std::size_t index) {
        try {
            work(index);
        } catch (...) {
            failures[index] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(count - 1);
        for (std::size_t index = 1; index < count; ++index)
            threads.emplace_back(attempt, index);
        attempt(0);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

// Walks the level as its file holds it, each run into a sink of its own: the runs' records in
// the runs' order, table by table, are the level's.
template <typename Sink> std::vector<Sink> walkLevel(const Level& level) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::clamp(
        std::max(level.statics().entries().size(), level.things().entries().size()) / minimumRun,
        std::size_t(1), std::min(cores, maximumRuns));
    EntriesOf staticEntries(level.statics());
    EntriesOf thingEntries(level.things());
    if (count == 1) {
        staticEntries.takeFromFront();
        thingEntries.takeFromFront();
    } else {
        runTogether(4, [&](std::size_t index) {
            EntriesOf& entries = index < 2 ? staticEntries : thingEntries;
            if (index % 2 == 0)
                entries.takeFromFront();
            else
                entries.takeFromBack();
        });
    }
    const std::vector<const Entry*> statics = staticEntries.take();
    const std::vector<const Entry*> things = thingEntries.take();
    const std::vector<std::size_t> staticBounds = runBounds(statics.size(), count);
    const std::vector<std::size_t> thingBounds = runBounds(things.size(), count);

    const LevelRecords& unbuilt = level.unbuilt();
    const auto keptStatics = inNameOrder(unbuilt.statics);
    const auto keptThings = inNameOrder(unbuilt.things);
    const auto keptLinks = inNameOrder(unbuilt.links);
    const auto staticRuns = keptRuns(keptStatics, statics, staticBounds);
    const auto thingRuns = keptRuns(keptThings, things, thingBounds);
    const auto linkRuns = keptRuns(keptLinks, statics, staticBounds);

    std::vector<Sink> sinks(count);
    runTogether(count, [&](std::size_t index) {
        const Run run{std::span(statics).subspan(staticBounds[index],
                                                 staticBounds[index + 1] - staticBounds[index]),
                      std::span(things).subspan(thingBounds[index],
                                                thingBounds[index + 1] - thingBounds[index]),
                      staticRuns[index], thingRuns[index], linkRuns[index]};
        // Gathered apart from the other runs' sinks, which would share its cache lines.
        Sink sink;
        sink.reserve(run);
        walkRun(level, run, sink);
        sinks[index] = std::move(sink);
    });
    return sinks;
}

// Gathers a run as records.
struct RecordSink {
    LevelRecords records;

    void reserve(const Run& run) {
        records.statics.reserve(run.statics.size() + run.keptStatics.size());
        records.things.reserve(run.things.size() + run.keptThings.size());
    }
    void staticRecord(const std::string& name, const std::string& clazz, const LevelMatrix& matrix,
                      bool flipCull) {
        records.statics.push_back({name, clazz, matrix, flipCull});
    }
    void thing(const std::string& name, const std::string& clazz, const std::string& on,
               const LevelMatrix& matrix) {
        records.things.push_back({name, clazz, on, matrix});
    }
    void link(const std::string& e1name, const std::string& e2name, const std::string& tag1name,
              const std::string& tag2name, const LevelFlips& flips1, const LevelFlips& flips2) {
        records.links.push_back({e1name, e2name, tag1name, tag2name, flips1, flips2});
    }
};

// Gathers a run as the text of its records, table by table.
struct TextSink {
    LevelText statics;
    LevelText things;
    LevelText links;

    void reserve(const Run& run) {
        statics.reserve((run.statics.size() + run.keptStatics.size()) * recordTextSize);
        things.reserve((run.things.size() + run.keptThings.size()) * recordTextSize);
        links.reserve((run.statics.size() + run.keptLinks.size()) * recordTextSize);
    }
    void staticRecord(const std::string& name, const std::string& clazz, const LevelMatrix& matrix,
                      bool flipCull) {
        statics.writeStatic(name, clazz, matrix, flipCull);
    }
    void thing(const std::string& name, const std::string& clazz, const std::string& on,
               const LevelMatrix& matrix) {
        things.writeThing(name, clazz, on, matrix);
    }
    void link(const std::string& e1name, const std::string& e2name, const std::string& tag1name,
              const std::string& tag2name, const LevelFlips& flips1, const LevelFlips& flips2) {
        links.writeLink(e1name, e2name, tag1name, tag2name, flips1, flips2);
    }
};

template <typename Record> void append(std::vector<Record>& records, std::vector<Record>& more) {
    records.insert(records.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
}

} // namespace

LevelRecords captureLevel(const Level& level) {
    std::vector<RecordSink> runs = walkLevel<RecordSink>(level);
    LevelRecords records = std::move(runs.front().records);
    for (std::size_t run = 1; run < runs.size(); ++run) {
        append(records.statics, runs[run].records.statics);
        append(records.things, runs[run].records.things);
        append(records.links, runs[run].records.links);
    }
    return records;
}

void saveLevel(const Level& level, const std::string& path) {
    LevelWriter writer;
    writer.open(path);
    const std::vector<TextSink> runs = walkLevel<TextSink>(level);
    writer.beginStatics();
    for (const TextSink& run : runs)
        writer.writeText(run.statics);
    writer.endTable();
    writer.beginThings();
    for (const TextSink& run : runs)
        writer.writeText(run.things);
    writer.endTable();
    writer.beginLinks();
    for (const TextSink& run : runs)
        writer.writeText(run.links);
    writer.endTable();
    writer.close();
}

} // namespace trelis

#include "editor/world/LevelFile.h"

#include "editor/world/Level.h"
#include "game/defs/MeshClass.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/ThingEntity.h"
#include "game/level/LevelText.h"
#include "game/level/LevelWriter.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace trelis {

namespace {

using Entry = MeshEntity*;

// A level is walked in runs of about runLength names of one table: runs of statics, of things,
// then of the statics whose links are reported. A level of at least threadedEntities entities
// is walked on as many threads as the machine has cores, up to maximumWalkers, each taking the
// next run no thread has taken, so that the runs' different costs even out, while the caller
// writes the runs' text in order.
constexpr std::size_t runLength = 256;
constexpr std::size_t threadedEntities = 2000;
constexpr std::size_t maximumWalkers = 8;

// The text a record takes, about, to make room for a run's records at once.
constexpr std::size_t recordTextSize = 192;

// Before a run's records are made, the walk reads, for every entity of the run, the memory
// its record will read. These reads take no turn that depends on what they read, so the
// processor has many of them under way at once; the records are then made from the cache,
// where the turns that comparing names and formatting numbers take cost little. (Made straight
// from memory, each turn guessed wrong waits for one entity's reads before the next are asked.)
using Read = std::uint32_t;

Read readText(const std::string& text) {
    return static_cast<unsigned char>(text.data()[0]);
}

// The matrix's first and last values, on the one or two cache lines it spans.
Read readMatrix(const math::Matrix& matrix) {
    return std::bit_cast<Read>(matrix.values[0]) ^ std::bit_cast<Read>(matrix.values[15]);
}

// A static's record: its name, its placement and how it is culled.
Read readStatic(const MeshEntity& entity) {
    return readText(entity.name()) ^ readMatrix(entity.local()) ^ entity.flipCull() ^
           static_cast<Read>(entity.isDead());
}

// A thing's record also has the name of its static, and its world the static's.
Read readThing(const MeshEntity& entity) {
    Read read = readStatic(entity);
    if (const auto* on = static_cast<const MeshEntity*>(entity.attachedTo()))
        read ^= readText(on->name()) ^ readMatrix(on->local());
    return read;
}

// The links reported from a static read its tag slots, the slots they are linked to, and the
// statics those belong to with their names.
Read readLinks(const MeshEntity& entity) {
    Read read = readText(entity.name()) ^ static_cast<Read>(entity.isDead());
    if (const auto* placed = dynamic_cast<const StaticEntity*>(&entity))
        for (const TagSlot& slot : placed->tagSlots())
            if (const TagSlot* const peer = slot.peer)
                read ^= readText(peer->owner->name()) ^ static_cast<Read>(peer->owner->isDead()) ^
                        std::bit_cast<Read>(peer->flips[0]);
    return read;
}

template <typename ReadEntity>
void readAhead(std::span<const Entry> entries, const ReadEntity& readEntity) {
    Read read = 0;
    for (const Entry entity : entries)
        read ^= readEntity(*entity);
    // Kept, so that the reads are made.
    [[maybe_unused]] volatile Read kept = read;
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
                                                     const std::vector<Entry>& entries,
                                                     const std::vector<std::size_t>& bounds) {
    const std::size_t count = bounds.size() - 1;
    std::vector<std::size_t> starts(count + 1, kept.size());
    starts[0] = 0;
    for (std::size_t run = 1; run < count; ++run)
        if (bounds[run] < entries.size()) {
            const std::string& first = entries[bounds[run]]->name();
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

// The tables of a level file, in the file's order.
enum class Table { statics, things, links };

// One run of the walk, of one table: a stretch of the statics, of the things, or of the statics
// whose links are reported from them, with the kept records of those names.
struct Run {
    Table table;
    std::span<const Entry> entries;
    std::span<const StaticRecord* const> keptStatics = {};
    std::span<const ThingRecord* const> keptThings = {};
    std::span<const LinkRecord* const> keptLinks = {};
};

// Gives the run its kept records.
void keep(Run& run, std::span<const StaticRecord* const> kept) {
    run.keptStatics = kept;
}
void keep(Run& run, std::span<const ThingRecord* const> kept) {
    run.keptThings = kept;
}
void keep(Run& run, std::span<const LinkRecord* const> kept) {
    run.keptLinks = kept;
}

// Hands emit each live entity of entries in turn and give each kept record before the first
// entity whose name comes later, once read has read ahead what they will.
template <typename Record, typename ReadEntity, typename Give, typename Emit>
void walkLive(std::span<const Entry> entries, std::span<const Record* const> kept,
              const ReadEntity& read, const Give& give, const Emit& emit) {
    readAhead(entries, read);
    KeptRecords<Record> records(kept);
    for (const Entry entry : entries) {
        const MeshEntity& entity = *entry;
        if (entity.isDead())
            continue;
        records.giveBefore(entity.name(), give);
        emit(entity);
    }
    records.giveRest(give);
}

// Hands one run's records to sink, its table's kept records merged in by name; links as
// Level::forEachLink reports them.
template <typename Sink> void walkRun(const Level& level, const Run& run, Sink& sink) {
    switch (run.table) {
    case Table::statics:
        walkLive(
            run.entries, run.keptStatics, readStatic,
            [&sink](const StaticRecord& r) {
                sink.staticRecord(r.name, r.clazz, r.matrix, r.flipCull);
            },
            [&sink](const MeshEntity& entity) {
                sink.staticRecord(entity.name(), entity.meshClass().name(),
                                  levelMatrixOf(placedWorld(entity)), entity.flipCull());
            });
        break;
    case Table::things:
        walkLive(
            run.entries, run.keptThings, readThing,
            [&sink](const ThingRecord& r) { sink.thing(r.name, r.clazz, r.staticName, r.matrix); },
            [&sink](const MeshEntity& entity) {
                const auto* on = static_cast<const MeshEntity*>(entity.attachedTo());
                sink.thing(entity.name(), entity.meshClass().name(), on ? on->name() : noStatic,
                           levelMatrixOf(placedWorld(entity)));
            });
        break;
    case Table::links:
        walkLive(
            run.entries, run.keptLinks, readLinks,
            [&sink](const LinkRecord& r) {
                sink.link(r.e1name, r.e2name, r.tag1name, r.tag2name, r.flips1, r.flips2);
            },
            [&](const MeshEntity& entity) {
                if (const auto* placed = dynamic_cast<const StaticEntity*>(&entity))
                    for (const TagSlot& slot : placed->tagSlots())
                        if (level.reportsLinkFrom(slot))
                            sink.link(entity.name(), slot.peer->owner->name(), slot.tag->name,
                                      slot.peer->tag->name, slot.flips, slot.peer->flips);
            });
        break;
    }
}

// Walks runs 0 to count - 1, each by walk(index, sink) into a sink of its own, and hands
// take(index, sink) each run's sink in turn, on the caller's thread, as soon as that run and all
// before it are done. The runs are walked on walkers threads of their own, each taking the next
// run no thread has taken, while the caller only takes; with no walkers, by the caller. A
// failure, of a walk or of take, ends the walk and is rethrown once all threads have ended.
template <typename Sink, typename Walk, typename Take>
void walkRuns(std::size_t count, std::size_t walkers, const Walk& walk, const Take& take) {
    std::vector<Sink> sinks(count);
    std::vector<std::exception_ptr> failures(count);
    const auto done = std::make_unique<std::atomic<bool>[]>(count);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    // Walks the next run not taken; false when none is left.
    const auto walkNext = [&]() {
        const std::size_t index = next.fetch_add(1);
        if (index >= count)
            return false;
        if (!stopped) {
            try {
                // Gathered apart from the other runs' sinks, which would share its cache lines.
                Sink sink;
                walk(index, sink);
                sinks[index] = std::move(sink);
            } catch (...) {
                failures[index] = std::current_exception();
                stopped = true;
            }
        }
        done[index].store(true, std::memory_order_release);
        done[index].notify_one();
        return true;
    };
    std::exception_ptr failure;
    {
        std::vector<std::jthread> threads;
        for (std::size_t walker = 0; walker < walkers; ++walker)
            threads.emplace_back([&walkNext] {
                while (walkNext()) {
                }
            });
        try {
            for (std::size_t index = 0; index < count; ++index) {
                if (walkers == 0)
                    walkNext();
                done[index].wait(false, std::memory_order_acquire);
                if (failures[index])
                    std::rethrow_exception(failures[index]);
                take(index, sinks[index]);
                sinks[index] = Sink();
            }
        } catch (...) {
            failure = std::current_exception();
            stopped = true;
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Walks the level as its file holds it, each run into a sink of its own, and hands
// take(table, sink) each run's sink in order as it is done: the runs of statics, those of
// things, then those of links (at least one of each). The sinks' records in the runs' order
// are the level's.
template <typename Sink, typename Take> void walkLevel(const Level& level, const Take& take) {
    const std::vector<Entry>& statics = level.statics().inNameOrder();
    const std::vector<Entry>& things = level.things().inNameOrder();
    const std::vector<std::size_t> staticBounds =
        runBounds(statics.size(), std::max<std::size_t>(1, statics.size() / runLength));
    const std::vector<std::size_t> thingBounds =
        runBounds(things.size(), std::max<std::size_t>(1, things.size() / runLength));

    const LevelRecords& unbuilt = level.unbuilt();
    const auto keptStatics = inNameOrder(unbuilt.statics);
    const auto keptThings = inNameOrder(unbuilt.things);
    const auto keptLinks = inNameOrder(unbuilt.links);

    // The runs of each table, its entries cut in stretches of about equal length.
    std::vector<Run> runs;
    runs.reserve(2 * staticBounds.size() + thingBounds.size());
    const auto addRuns = [&runs](Table table, const std::vector<Entry>& entries,
                                 const std::vector<std::size_t>& bounds, const auto& kept) {
        const auto keptByRun = keptRuns(kept, entries, bounds);
        for (std::size_t run = 0; run + 1 < bounds.size(); ++run) {
            Run& added = runs.emplace_back(Run{
                .table = table,
                .entries = std::span(entries).subspan(bounds[run], bounds[run + 1] - bounds[run])});
            keep(added, keptByRun[run]);
        }
    };
    addRuns(Table::statics, statics, staticBounds, keptStatics);
    addRuns(Table::things, things, thingBounds, keptThings);
    addRuns(Table::links, statics, staticBounds, keptLinks);

    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t walkers = statics.size() + things.size() < threadedEntities
                                    ? 0
                                    : std::min({cores, maximumWalkers, runs.size()});
    walkRuns<Sink>(
        runs.size(), walkers,
        [&](std::size_t index, Sink& sink) {
            sink.reserve(runs[index]);
            walkRun(level, runs[index], sink);
        },
        [&](std::size_t index, Sink& sink) { take(runs[index].table, sink); });
}

// Gathers a run as records.
struct RecordSink {
    LevelRecords records;

    void reserve(const Run& run) {
        const std::size_t count =
            run.entries.size() + run.keptStatics.size() + run.keptThings.size();
        if (run.table == Table::statics)
            records.statics.reserve(count);
        else if (run.table == Table::things)
            records.things.reserve(count);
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

// Gathers a run as the text of its records.
struct TextSink {
    LevelText text;

    void reserve(const Run& run) {
        text.reserve((run.entries.size() + run.keptStatics.size() + run.keptThings.size() +
                      run.keptLinks.size()) *
                     recordTextSize);
    }
    void staticRecord(const std::string& name, const std::string& clazz, const LevelMatrix& matrix,
                      bool flipCull) {
        text.writeStatic(name, clazz, matrix, flipCull);
    }
    void thing(const std::string& name, const std::string& clazz, const std::string& on,
               const LevelMatrix& matrix) {
        text.writeThing(name, clazz, on, matrix);
    }
    void link(const std::string& e1name, const std::string& e2name, const std::string& tag1name,
              const std::string& tag2name, const LevelFlips& flips1, const LevelFlips& flips2) {
        text.writeLink(e1name, e2name, tag1name, tag2name, flips1, flips2);
    }
};

// The kept records merged in among the built ones by name, each kept record after the built
// ones of its name and the kept ones in the order they were read.
template <typename Record> void mergeKept(std::vector<Record>& built, std::vector<Record> kept) {
    if (kept.empty())
        return;
    const auto byName = [](const Record& a, const Record& b) {
        return orderName(a) < orderName(b);
    };
    std::stable_sort(kept.begin(), kept.end(), byName);
    std::vector<Record> merged;
    merged.reserve(built.size() + kept.size());
    std::merge(std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()),
               std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
               std::back_inserter(merged), byName);
    built = std::move(merged);
}

template <typename Record> void append(std::vector<Record>& records, std::vector<Record>& more) {
    records.insert(records.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
}

} // namespace

LevelRecords captureLevel(const Level& level) {
    LevelRecords records;
    walkLevel<RecordSink>(level, [&records](Table, RecordSink& run) {
        append(records.statics, run.records.statics);
        append(records.things, run.records.things);
        append(records.links, run.records.links);
    });
    return records;
}

void addUnbuiltRecords(const Level& level, LevelRecords& records) {
    const LevelRecords& unbuilt = level.unbuilt();
    mergeKept(records.statics, unbuilt.statics);
    mergeKept(records.things, unbuilt.things);
    mergeKept(records.links, unbuilt.links);
}

void saveLevel(const Level& level, const std::string& path) {
    LevelWriter writer;
    writer.open(path);
    // Each run's records are written as soon as the runs before it are, while later runs are
    // still walked.
    std::optional<Table> writing;
    walkLevel<TextSink>(level, [&](Table table, const TextSink& run) {
        if (table != writing) {
            if (writing)
                writer.endTable();
            if (table == Table::statics)
                writer.beginStatics();
            else if (table == Table::things)
                writer.beginThings();
            else
                writer.beginLinks();
            writing = table;
        }
        writer.writeText(run.text);
    });
    writer.endTable();
    writer.close();
}

} // namespace trelis

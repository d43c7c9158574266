// Writing and reading a saved game's XML form: a game of 36 turns (37 globes)
// of 12 and of 24 regions. Each figure stands beside the plain file operation
// on the same text (writing it from memory to a file, reading it back into
// memory), so the ratio is the serializer's own cost.

#include "emissions/records/attr_tables.h"
#include "emissions/xml/xml_archive.h"
#include "emissions/xml/xml_form.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using clock_type = std::chrono::steady_clock;

// A region with every attribute within its limits, a million people of every
// age, and a little of what a played game leaves behind: tags, agents, slot
// histories and card-scan records.
emissions::region played_region(int index)
{
    emissions::region r;
    for (const auto& row : emissions::region_attrs)
        r.*row.member = std::clamp(row.nan_default, row.min, row.max) + 0.1 * index;
    r.ages.fill(1e6 / 3);
    r.tags["flood_" + std::to_string(index)].perm = index;
    r.tags["aid_received"].temp = 1;
    for (std::size_t k = 0; k < 3; ++k) {
        r.slots[k].agent = emissions::agent_info{"agent " + std::to_string(k), std::nullopt};
        r.slots[k].card = emissions::slot::card_info{static_cast<unsigned>(k + 10), 2, false, false};
        r.slot_history[k] = {{"recruited", "agent"}, {"played", "card", "10"}};
    }
    emissions::card_scan_result_record record;
    record.card = 10;
    record.turn = 1;
    record.results.r_attr = {{"support", {0.5, 0.55}}, {"tax_rate", {0.2, 0.25}}};
    record.results.r_tag = {{"aid_received", {0, 1}}};
    r.card_scan.assign(4, record);
    r.compatible_policies = {10, 11, 12, 13, 14, 15, 16, 17};
    return r;
}

// The globes of a game 36 turns into play, built directly rather than by
// playing the turns: what is measured is the saved form, not the turn.
// One order of every kind, queued for the next turn.
void queue_orders(emissions::pending_actions& orders)
{
    orders.abandoned_regions.insert("region 1");
    orders.added_agents[{"region 2", 3}] = "agent";
    orders.cancelled_policies.insert({"region 0", 1});
    orders.paused_policies.insert({"region 0", 2});
    orders.unpaused_policies.insert({"region 3", 0});
    orders.added_policies[{"region 4", 5}] = 12;
}

emissions::history played_game(int regions)
{
    emissions::history game(std::make_shared<const emissions::card_map>(),
                            std::make_shared<const emissions::dealer_map>());
    game.player_name = "Ada";
    game.honorific = "Dr";
    game.mission_filename = "missions/bench.lua";
    for (int turn = 0; turn <= 36; ++turn) {
        emissions::globe g;
        for (const auto& row : emissions::globe_attrs)
            g.*row.member = std::clamp(row.nan_default, row.min, row.max);
        for (int i = 0; i < regions; ++i)
            g.regions.emplace("region " + std::to_string(i), played_region(i + turn));
        // A century before the game, then one year per turn.
        g.historical_emissions_co2.assign(100 + turn, 30000.0 / 7);
        g.historical_forcing.assign(100 + turn, 0.01 * turn);
        g.start_year = 1910;
        g.rgen.discard(turn);
        game.series.push_back(std::move(g));
    }
    queue_orders(game.pending);
    return game;
}

std::string bench_file()
{
    return (std::filesystem::temp_directory_path() / ("vrdn-xml-bench-" + std::to_string(::getpid()) + ".xml"))
        .string();
}

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

void write_game(benchmark::State& state)
{
    const emissions::history game = played_game(static_cast<int>(state.range(0)));
    std::ostringstream text;
    {
        emissions::xml_oarchive archive(text);
        emissions::write_history(archive, game);
    }
    const std::string xml = text.str();
    const std::string path = bench_file();
    double archive_seconds = 0;
    double plain_seconds = 0;
    for (auto _ : state) {
        auto start = clock_type::now();
        {
            std::ofstream out(path, std::ios::binary);
            emissions::xml_oarchive archive(out);
            emissions::write_history(archive, game);
        }
        const double archive = seconds_since(start);
        start = clock_type::now();
        {
            std::ofstream out(path, std::ios::binary);
            out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
        }
        plain_seconds += seconds_since(start);
        archive_seconds += archive;
        state.SetIterationTime(archive);
    }
    std::filesystem::remove(path);
    state.counters["archive_MB"] = static_cast<double>(xml.size()) / 1e6;
    state.counters["plain_write_ms"] = plain_seconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio_to_plain_write"] = archive_seconds / plain_seconds;
}
BENCHMARK(write_game)->Arg(12)->Arg(24)->UseManualTime()->Unit(benchmark::kMillisecond);

void read_game(benchmark::State& state)
{
    const emissions::history game = played_game(static_cast<int>(state.range(0)));
    const std::string path = bench_file();
    {
        std::ofstream out(path, std::ios::binary);
        emissions::xml_oarchive archive(out);
        emissions::write_history(archive, game);
    }
    const auto cards = std::make_shared<const emissions::card_map>();
    const auto dealers = std::make_shared<const emissions::dealer_map>();
    double archive_seconds = 0;
    double plain_seconds = 0;
    std::size_t size = 0;
    for (auto _ : state) {
        auto start = clock_type::now();
        {
            std::ifstream in(path, std::ios::binary);
            emissions::xml_iarchive archive(in);
            benchmark::DoNotOptimize(emissions::read_history(archive, cards, dealers));
        }
        const double archive = seconds_since(start);
        start = clock_type::now();
        {
            std::ifstream in(path, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            size = text.size();
        }
        plain_seconds += seconds_since(start);
        archive_seconds += archive;
        state.SetIterationTime(archive);
    }
    std::filesystem::remove(path);
    state.counters["archive_MB"] = static_cast<double>(size) / 1e6;
    state.counters["plain_read_ms"] = plain_seconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio_to_plain_read"] = archive_seconds / plain_seconds;
}
BENCHMARK(read_game)->Arg(12)->Arg(24)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

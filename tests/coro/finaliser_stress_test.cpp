#include "sched_fixture.h"

#include "core/timer.h"
#include "coro/wait_on.h"
#include "luaR/bound_module.h"
#include "support/read_fields.h"
#include "support/stress_seed.h"

#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {
namespace stress {

// A waitable that emits "pulse" at every pass while a task waits on it.
class Pulse : public Coro::Waitable {
public:
    void on_wait() override { waited = true; }
    void cancel_wait() override { waited = false; }
    bool waited = false;
};

// The engine side of the stress, the upvalue of the module "engine".
struct Engine {
    Coro::Sched& sched;
    Coro::WaitOnCall& wait_on;
    std::vector<std::shared_ptr<Pulse>> pulses{};
    // The finaliser runs of each proxy, by its id (from 1).
    std::vector<int> runs{};
    // Engine functions of the stress under way, which no finaliser may
    // interrupt, and the finalisers that ran while one was.
    int busy = 0;
    int interrupted = 0;
};

// Marks an engine function under way for as long as it lives, an error
// unwinding it included.
class Busy {
public:
    explicit Busy(Engine& engine)
        : engine(engine)
    {
        ++engine.busy;
    }
    ~Busy() { --engine.busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    Engine& engine;
};

constexpr auto engine_of = luaR::upvalue<Engine, 1>;

// count(id): the finaliser of proxy `id` runs.
int count(lua_State* L)
{
    const auto id = static_cast<std::size_t>(luaL_checkinteger(L, 1));
    Engine& engine = engine_of(L);
    if (engine.busy > 0)
        ++engine.interrupted;
    if (id >= engine.runs.size())
        engine.runs.resize(id + 1);
    ++engine.runs[id];
    return 0;
}

// tables(n): a table of n tables, all made inside the call.
int tables(lua_State* L)
{
    const auto n = static_cast<int>(luaL_checkinteger(L, 1));
    const Busy busy(engine_of(L));
    lua_createtable(L, n, 0);
    for (int i = 1; i <= n; ++i) {
        lua_createtable(L, 0, 1);
        lua_pushinteger(L, i);
        lua_setfield(L, -2, "i");
        lua_rawseti(L, -2, i);
    }
    return 1;
}

// fail(): a Lua error the engine raises.
int fail(lua_State* L)
{
    return luaL_error(L, "on purpose: the engine fails");
}

// fields(t, n): reads t[1] .. t[n], whose metamethods run inside the call.
int fields(lua_State* L)
{
    const auto n = static_cast<int>(luaL_checkinteger(L, 2));
    const Busy busy(engine_of(L));
    read_fields(L, 1, n);
    return 0;
}

// live(id): whether the task is alive, so that a script waits only on a
// task that has not ended.
int live(lua_State* L)
{
    const auto id = static_cast<std::uint32_t>(luaL_checknumber(L, 1));
    bool alive = true;
    try {
        engine_of(L).sched.get_task(id);
    } catch (const std::runtime_error&) {
        alive = false;
    }
    lua_pushboolean(L, alive);
    return 1;
}

// pulse(): the handle of a new Pulse, for one task to wait on.
int pulse(lua_State* L)
{
    Engine& engine = engine_of(L);
    auto made = std::make_shared<Pulse>();
    engine.wait_on.add_waitable(made);
    engine.pulses.push_back(made);
    lua_pushnumber(L, static_cast<lua_Number>(made->handle));
    return 1;
}

const luaR::reg functions[] = {
    luaR::reg::of<count>("count"), luaR::reg::of<tables>("tables"), luaR::reg::of<fail>("fail"),
    luaR::reg::of<fields>("fields"), luaR::reg::of<live>("live"),   luaR::reg::of<pulse>("pulse"),
};

// The guarded reader, under way while it reads its argument.
class Reader : public ReaderCall {
public:
    explicit Reader(Engine& engine)
        : ReaderCall("reader"), engine(engine)
    {
    }
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard) override
    {
        const Busy busy(engine);
        ReaderCall::operator()(task, guard);
    }

private:
    Engine& engine;
};

} // namespace stress

// A scheduler with the script's engine module, a guarded reader call and
// "wait_on2" over pulses.
class FinaliserStress : public SchedTest {
protected:
    FinaliserStress()
    {
        sched.register_call(std::make_shared<stress::Reader>(engine));
        sched.register_call(wait_on);
        sched.signal_tick.connect([this] {
            for (const auto& waitable : engine.pulses)
                if (waitable->waited)
                    waitable->signal.emit("pulse");
        });
        luaR::open_bound_module(sched.state(), "engine", stress::functions, {&engine});
    }
    // The finalisers that the close runs call the engine.
    ~FinaliserStress() override { sched.close(); }

    // What the script noted as going otherwise than promised.
    std::string odd()
    {
        lua_State* L = sched.state();
        std::ostringstream texts;
        lua_getglobal(L, "odd");
        for (int i = 1; i <= 20; ++i) {
            lua_rawgeti(L, -1, i);
            if (const char* text = lua_tostring(L, -1))
                texts << "\n  " << text;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return texts.str();
    }

    // How many of the proxies of ids 1 .. made ran their finalisers how
    // many times.
    std::map<int, std::size_t> proxies_by_runs(std::size_t made) const
    {
        std::map<int, std::size_t> proxies;
        for (std::size_t id = 1; id <= made; ++id)
            ++proxies[id < engine.runs.size() ? engine.runs[id] : 0];
        return proxies;
    }

    // The first 20 proxies of ids 1 .. made whose finalisers did not run
    // once, as "id:runs".
    std::string not_once(std::size_t made) const
    {
        std::ostringstream ids;
        int listed = 0;
        for (std::size_t id = 1; id <= made && listed < 20; ++id) {
            const int runs = id < engine.runs.size() ? engine.runs[id] : 0;
            if (runs != 1) {
                ids << ' ' << id << ':' << runs;
                ++listed;
            }
        }
        return ids.str();
    }

    std::shared_ptr<Coro::WaitOnCall> wait_on = std::make_shared<Coro::WaitOnCall>();
    stress::Engine engine{sched, *wait_on};
};

} // namespace

// Thousands of finalisers that call the engine, resurrect their proxies,
// collect, fail and resume whatever thread they find, among tasks making
// system calls whose arguments' metamethods do the same (finaliser_stress.lua).
// Every finaliser runs exactly once (those left at the end by the state's
// close), never inside another nor half-way through an engine function; no
// script code resumes a task's thread, which is held while its task lives
// and dead once it has ended; tasks fail only with the errors raised on
// purpose; every task ends. The run is whole: a sanitizer build reports no
// fault.
TEST_F(FinaliserStress, EveryFinaliserRunsOnceAndOnlyTheSchedulerResumesATask)
{
    // The seed is written first, for a run that a crash or a sanitizer ends.
    const unsigned seed = stress_seed();
    SCOPED_TRACE("VRDN_STRESS_SEED=" + std::to_string(seed));
    const int proxies = 40000;
    const int root_tasks = 96;
    const int child_tasks = 384;
    start("dofile('" VRDN_TEST_SOURCE_DIR "/coro/finaliser_stress.lua') setup(" + std::to_string(seed) + ", " +
          std::to_string(proxies) + ", " + std::to_string(child_tasks) + ")");
    run();
    ASSERT_TRUE(errors.empty()) << errors.front();

    // The root tasks, four alive at a time, start from outside any task: a
    // finaliser failing there refuses the start. Each pass takes a tenth of a
    // millisecond of a held clock, so that the short delays end at the same
    // passes whenever the seed is replayed.
    timer::HeldClock clock;
    std::vector<std::string> refused;
    int roots = 0;
    int passes = 0;
    unsigned live = 0;
    while ((roots < root_tasks || live > 0) && passes < 10000000) {
        for (; roots < root_tasks && live < 4; ++roots) {
            try {
                start("task()");
                ++live;
            } catch (const std::runtime_error& error) {
                refused.push_back(error.what());
            }
        }
        live = sched.iter();
        clock.advance(0.0001);
        ++passes;
    }
    EXPECT_EQ(live, 0u) << passes << " passes";

    // The last task: every finaliser due runs.
    for (int attempt = 0; attempt < 100 && text("finished") != "true"; ++attempt) {
        try {
            start("finish()");
        } catch (const std::runtime_error& error) {
            refused.push_back(error.what());
            continue;
        }
        run();
    }
    for (const auto* messages : {&errors, &refused})
        for (const std::string& message : *messages)
            EXPECT_THAT(message, HasSubstr("on purpose"));
    ASSERT_EQ(text("finished"), "true");
    EXPECT_EQ(number("odd_count"), 0) << odd();
    EXPECT_GT(number("task_resumes"), 0);
    EXPECT_EQ(number("held_resumed"), 0);
    EXPECT_GT(number("dead_refused"), 0);
    const auto made = static_cast<std::size_t>(number("made"));
    EXPECT_GT(made, 2000u) << "the mix made few finalisers";
    // Every finaliser has run once but those of the proxies kept for the
    // close, which have not run yet.
    const auto for_close = static_cast<std::size_t>(number("for_close"));
    EXPECT_EQ(proxies_by_runs(made), (std::map<int, std::size_t>{{0, for_close}, {1, made - for_close}}))
        << "proxy:runs" << not_once(made);
    sched.close();
    EXPECT_EQ(proxies_by_runs(made), (std::map<int, std::size_t>{{1, made}})) << "proxy:runs" << not_once(made);
    EXPECT_EQ(engine.interrupted, 0);
}

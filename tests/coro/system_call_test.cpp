#include "failing_finaliser.h"
#include "sched_fixture.h"

#include <stdexcept>

using ::testing::ElementsAre;

namespace {

// Answers at once with its argument count and two results.
class EchoCall : public Coro::SystemCall {
public:
    using SystemCall::SystemCall;
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck& guard) override
    {
        const int count = lua_gettop(task->thread);
        guard.clear();
        lua_pushnumber(task->thread, count);
        lua_pushliteral(task->thread, "second");
        sched->schedule_immediate(task);
    }
};

// Throws what its first argument says.
class ThrowingCall : public Coro::SystemCall {
public:
    using SystemCall::SystemCall;
    void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck&) override
    {
        if (lua_toboolean(task->thread, 1))
            throw std::runtime_error("call failed");
        throw 7;
    }
};

// A plain call that throws: a std::runtime_error, or an int.
class PlainThrowingCall : public Coro::SystemCall {
public:
    PlainThrowingCall(const std::string& name, bool standard)
        : SystemCall(name, Serving::plain), standard(standard)
    {
    }

    void operator()(const std::shared_ptr<Coro::Task>&, Coro::stackcheck&) override
    {
        if (standard)
            throw std::runtime_error("plain call failed");
        throw 7;
    }

private:
    bool standard;
};

// Parks its caller and counts how often it was registered.
class ParkingCall : public Coro::SystemCall {
public:
    using SystemCall::SystemCall;
    void registered() override { ++registrations; }
    void operator()(const std::shared_ptr<Coro::Task>&, Coro::stackcheck&) override {}
    int registrations = 0;
};

} // namespace

TEST_F(SchedTest, CallResultsReachTheScriptAndUnreadArgumentsAreDropped)
{
    sched.register_call(std::make_shared<EchoCall>("echo"));
    start("a, b = dulo.echo(1, 2, 3) ; c = select('#', dulo.yield(9, 9)) ; d = select('#', dulo.delay(0, 'x'))");
    run();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(number("a"), 3);
    EXPECT_EQ(text("b"), "second");
    EXPECT_EQ(number("c"), 0);
    EXPECT_EQ(number("d"), 0);
}

TEST_F(SchedTest, RegistrationIsOncePerNameAndPerObject)
{
    auto call = std::make_shared<ParkingCall>("park");
    sched.register_call(call);
    EXPECT_EQ(call->registrations, 1);
    try {
        sched.register_call(std::make_shared<ParkingCall>("delay"));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Duplicate system call 'delay'");
    }
    try {
        Coro::Sched other;
        other.register_call(call);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Already registered");
    }
    // The first "delay" is still the one that answers.
    start("dulo.delay(0) ; done = true");
    run();
    EXPECT_EQ(text("done"), "true");
}

TEST_F(SchedTest, RequestsAreDispatchedByTheirFirstValue)
{
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"coroutine.yield(7)", "illegal instruction '7'"},
        {"coroutine.yield('nosuch', 1)", "illegal instruction 'nosuch'"},
        {"dulo.throws(true)", "call failed"},
        {"dulo.throws(false)", "system call threw unknown exception"},
        {"dulo.plain_throws(true)", "plain call failed"},
        {"dulo.plain_throws_other()", "system call threw unknown exception"},
        {"pcall(dulo.yield) ; local ok, e = pcall(dulo.yield) ; error(e, 0)",
         "attempt to yield across metamethod/C-call boundary"},
    };
    sched.register_call(std::make_shared<ThrowingCall>("throws"));
    sched.register_call(std::make_shared<PlainThrowingCall>("plain_throws", true));
    sched.register_call(std::make_shared<PlainThrowingCall>("plain_throws_other", false));
    for (const Case& c : cases) {
        errors.clear();
        start(c.source);
        run();
        EXPECT_THAT(errors, ElementsAre(c.message)) << c.source;
    }

    // A hand-made request is the same request, its name made at run time or
    // not; a number names the call of its text.
    sched.register_call(std::make_shared<EchoCall>("12"));
    start("coroutine.yield('delay', 0) ; coroutine.yield(string.rep('de', 1) .. 'lay', 0)"
          " ; by_hand = coroutine.yield(12, 'a', 'b')");
    run();
    EXPECT_EQ(number("by_hand"), 2);
}

// A call that puts its caller into the pass and then fails ends the task,
// which does not run again, whether or not other tasks were due before it.
TEST_F(SchedTest, CallThatAnswersAndThenFailsEndsItsTask)
{
    class AnswerThenThrowCall : public Coro::SystemCall {
    public:
        using SystemCall::SystemCall;
        void operator()(const std::shared_ptr<Coro::Task>& task, Coro::stackcheck&) override
        {
            sched->schedule_immediate(task);
            throw std::runtime_error("failed after answering");
        }
    };
    sched.register_call(std::make_shared<AnswerThenThrowCall>("answer_then_throw"));
    for (const char* due_after : {"", "sibling = true"}) {
        errors.clear();
        exits.clear();
        start("dulo.answer_then_throw() ; reached = true");
        if (*due_after)
            start(due_after);
        run();
        EXPECT_THAT(errors, ElementsAre("failed after answering")) << due_after;
        EXPECT_EQ(text("reached"), "<nil>") << due_after;
        EXPECT_EQ(exits.size(), *due_after ? 2u : 1u);
    }
}

// A plain request is served outside any protected call, so nothing in it may
// raise a Lua error. Made a hundred times with an argument whose metamethods
// count and with the collector in debt (any allocation or collector check,
// on any thread, runs a finaliser), it reads no argument, runs no finaliser
// and takes no Lua memory. A guarded call that pushes a string shows that the
// probe sees what it should: its first call runs the finalisers due.
TEST_F(SchedTest, PlainRequestsCannotRaise)
{
    struct Case {
        const char* call;
        bool plain;
    };
    const Case cases[] = {{"gettid", true}, {"yield", true}, {"echo", false}};
    sched.register_call(std::make_shared<EchoCall>("echo"));
    for (const Case& c : cases) {
        errors.clear();
        start(failing_finaliser_lua() + "local call = dulo." + c.call + R"lua(
            reads, finalised = 0, 0
            local probe = {}
            for _, event in ipairs({"__index", "__newindex", "__call", "__concat", "__eq", "__lt", "__le"}) do
              probe[event] = function() reads = reads + 1 end
            end
            probe = setmetatable({}, probe)
            arm_finalisers(function() finalised = finalised + 1 end)
            local before = finalised
            call(probe, 12.5, "text")
            local memory = collectgarbage("count")
            for _ = 1, 100 do call(probe, 12.5, "text") end
            grown, ran = collectgarbage("count") - memory, finalised - before
        )lua");
        run();
        EXPECT_TRUE(errors.empty()) << c.call;
        EXPECT_EQ(number("reads"), 0) << c.call;
        if (c.plain) {
            EXPECT_EQ(number("grown"), 0) << c.call;
            EXPECT_EQ(number("ran"), 0) << c.call;
        } else {
            EXPECT_GT(number("ran"), 0) << c.call;
        }
    }
}

// A Lua error raised while a call reads its arguments, and an exception it
// throws, fail the calling task only: its sibling runs to its end, and the
// scheduler goes on serving calls.
TEST_F(SchedTest, FailingCallEndsOnlyItsTask)
{
    struct Case {
        const char* argument;
        const char* message;
    };
    const Case cases[] = {
        {"setmetatable({}, {__index = function() error('no field here', 0) end})", "no field here"},
        {"setmetatable({}, {__index = function(t, k) return t[k] end})", "[string \"test\"]:1: C stack overflow"},
        {"setmetatable({}, {__index = 5})", "attempt to index a number value"},
        {"42", "reader: expected table, got number"},
        {"nil", "reader: expected table, got nil"},
        {"{name = 5}", "expected string"},
    };
    sched.register_call(std::make_shared<ReaderCall>("read"));
    for (const Case& c : cases) {
        errors.clear();
        exits.clear();
        const std::uint32_t failing = start(std::string("dulo.new_task(function() dulo.yield() ; sibling = dulo.gettid() end)"
                                                        " ; dulo.read(") + c.argument + ") ; reached = true");
        run();
        EXPECT_THAT(errors, ElementsAre(c.message)) << c.argument;
        EXPECT_EQ(text("reached"), "<nil>");
        EXPECT_EQ(number("sibling"), failing + 1);
        EXPECT_EQ(exits.size(), 2u);
    }

    start("answer = dulo.read({name = 'ok'}) .. dulo.gettid()");
    run();
    EXPECT_EQ(text("answer").substr(0, 2), "ok");
}

TEST_F(SchedTest, DuloInsideAScriptCoroutineYieldsToThatCoroutine)
{
    start("local co = coroutine.create(function() return dulo.gettid() end)"
          " ; ok, name = coroutine.resume(co)");
    run();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(text("name"), "gettid");
}

TEST_F(SchedTest, ParkedTaskKeepsTheLoopGoingAndItsStackEmpty)
{
    sched.register_call(std::make_shared<ParkingCall>("park"));
    const std::uint32_t id = start("dulo.park(1, 2, 3)");
    EXPECT_EQ(sched.iter(), 1u);
    EXPECT_EQ(sched.iter(), 1u);
    EXPECT_EQ(lua_gettop(sched.get_task(id)->thread), 0);
}

TEST(Stackcheck, ClearsOnceToTheSavedHeight)
{
    lua_State* L = luaL_newstate();
    lua_pushnumber(L, 1);
    {
        Coro::stackcheck guard(L);
        lua_pushnumber(L, 2);
        guard.clear();
        EXPECT_EQ(lua_gettop(L), 1);
        lua_pushnumber(L, 3); // results pushed after clearing stay
    }
    EXPECT_EQ(lua_gettop(L), 2);
    {
        Coro::stackcheck guard(L, 0);
    }
    EXPECT_EQ(lua_gettop(L), 0);

    // While an exception is in flight the stack is left to whoever catches
    // it: the error object of a Lua error stands on top.
    try {
        Coro::stackcheck guard(L);
        lua_pushliteral(L, "error object");
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(lua_gettop(L), 1);
    lua_close(L);
}

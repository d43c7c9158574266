#include "sched_fixture.h"

#include "support/capped_script.h"
#include "support/stress_seed.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

// A scheduler with "answer", whose script calls the debug library on
// threads of every state.
class DebugLibrary : public SchedTest {
protected:
    DebugLibrary() { sched.register_call(std::make_shared<CountingCall>("answer")); }

    // The values that the task of the id in `global` has on its thread for
    // its next resume.
    int held(const char* global)
    {
        return lua_gettop(sched.get_task(static_cast<std::uint32_t>(number(global)))->thread);
    }
};

// The threads a case may name, the task's own: `parked` (a task parked in
// "wait"), `answered` (a task whose call has answered `answers` values, which
// fill its call's frame until its next pass), `ended` (an ended task),
// `suspended` and `failed` (coroutines), `fresh` (a coroutine not started).
// The case runs as a chunk of its own once they exist; `ok` and `answer` are
// what a protected call of it gave; the gate then opens.
const char* const threads_lua = R"lua(
local open = false
local gate = dulo.new_task(function() while not open do dulo.yield() end end)
parked_id = dulo.new_task(function()
  parked = coroutine.running()
  local kept = "kept"
  dulo.wait(gate)
end)
dulo.new_task(function() ended = coroutine.running() end)
dulo.yield()
answered_id = dulo.new_task(function()
  answered = coroutine.running()
  local count = answers
  dulo.answer(count)
end)
suspended = coroutine.create(function(a) local b = a coroutine.yield(b) end)
coroutine.resume(suspended, 1)
failed = coroutine.create(function() local a = {} error(a) end)
coroutine.resume(failed)
fresh = coroutine.create(function() end)
dulo.yield()
ok, answer = pcall(assert(loadstring(case)))
answer = tostring(answer)
ran = true
dulo.yield()
open = true
)lua";

// A case of ForgedLibraryValues: a chunk that the debug library lets reach
// what a standard library keeps for itself (a closer, the default files,
// the metatable of its blocks, its registry entries), then uses it.
struct ForgedValue {
    const char* name;
    const char* chunk;
    const char* refusal; // a part of the error, or null where the chunk answers
    const char* answer = nullptr; // the start of its answer, where it answers
};

// The case runs as a chunk of its own in a task, with `temporary()` (a new
// file's name), `string_block()` (a userdata holding a string's bytes: a
// finaliser that runs while string.rep makes its result takes its block
// from string.rep's frame) and `library_handle()` (the package library's
// handle of a C library that it loaded). `ok` and `answer` are what a
// protected call of the chunk gave; then the collector runs it all down,
// and the state closes at the end of the test.
const char* const forged_lua = R"lua(
local names = {}
function temporary()
  names[#names + 1] = os.tmpname()
  return names[#names]
end
function string_block()
  local block
  local function arm()
    finalisable(function()
      if debug.getinfo(2, "f").func == string.rep then
        for n = 1, 4 do
          local _, v = debug.getlocal(2, n)
          if type(v) == "userdata" then block = v end
        end
      end
      if not block then arm() end
    end)
  end
  arm()
  for i = 1, 1000000 do
    if block then return block end
    local s = string.rep("\8", 1)
  end
  error("no finaliser ran in string.rep")
end
function library_handle()
  assert(package.loadlib("libm.so.6", "floor"))
  return debug.getregistry()["LOADLIB: libm.so.6"]
end
ok, answer = pcall(assert(loadstring(case)))
answer = tostring(answer)
collectgarbage()
collectgarbage()
for _, name in ipairs(names) do os.remove(name) end
ran = true
)lua";

const ForgedValue forged_values[] = {
    // A closer that is not the library's: a C function called without its
    // upvalues.
    {"StandardFileWithNoCloser", "debug.setfenv(io.stdout, {}) return io.stdout:close()",
     "no closer of the io library"},
    {"StandardFileClosedByCoroutineWrap",
     "debug.setfenv(io.stdout, {__close = coroutine.wrap(function() end)}) return io.stdout:close()",
     "no closer of the io library"},
    {"OpenedFileClosedByGmatch",
     "local name = temporary() debug.setfenv(io.open, {__close = string.gmatch('a', 'a')})"
     " return io.open(name):close()",
     "no closer of the io library"},
    {"LinesClosedByCoroutineWrap",
     "local name = temporary() debug.setfenv(io.lines, {__close = coroutine.wrap(function() end)})"
     " for line in io.lines(name) do end",
     "no closer of the io library"},
    {"FileWithForeignCloserCollected",
     "debug.setfenv(io.tmpfile, {__close = coroutine.wrap(function() end)}) io.tmpfile() collectgarbage()"
     " return 'collected'",
     nullptr, "collected"},
    {"CloserCalledOnAClosedFile",
     "local close = debug.getfenv(io.tmpfile).__close local f = io.tmpfile() close(f) return close(f)",
     "attempt to use a closed file"},
    // Default files read from an environment that the script gave.
    {"DefaultOutputOfProxies", "debug.setfenv(io.write, {newproxy(), newproxy()}) return io.write('x')",
     "standard output file is closed"},
    {"DefaultInputMissing", "debug.setfenv(io.read, {}) return io.read()", "standard input file is closed"},
    // Blocks that are not the library's handles, with the files' metatable.
    {"ProxyUsedAsAFile",
     "local p = newproxy() debug.setmetatable(p, getmetatable(io.stdout)) return p:write('x')",
     "FILE* expected"},
    {"ProxyTypedAsAFile",
     "local p = newproxy() debug.setmetatable(p, getmetatable(io.stdout)) return io.type(p)", nullptr, "nil"},
    {"ProxyWithFilesMetatableCollected",
     "debug.setmetatable(newproxy(), getmetatable(io.stdout)) collectgarbage() return 'collected'", nullptr,
     "collected"},
    {"StringBytesUsedAsAFile",
     "local b = string_block() debug.setmetatable(b, getmetatable(io.stdout)) return b:write('x')",
     "FILE* expected"},
    {"LibraryHandleUsedAsAFile",
     "local h = library_handle() debug.setmetatable(h, getmetatable(io.stdout)) return h:write('x')",
     "FILE* expected"},
    {"FilesMetatableNotATable", "debug.getregistry()['FILE*'] = 1 return io.type(io.tmpfile())", nullptr, "nil"},
    // The files' metatable is the registry's "FILE*", read raw: a file whose
    // metatable is no longer there is refused, as the release refuses it, and
    // the registry's own __index never runs, in the files' finaliser least.
    {"FilesMetatableReplaced", "local f = io.tmpfile() debug.getregistry()['FILE*'] = {} return f:write('x')",
     "FILE* expected"},
    {"FilesMetatableOnlyThroughTheRegistrysIndex",
     "local f, r = io.tmpfile(), debug.getregistry() local mt = r['FILE*'] r['FILE*'] = nil"
     " setmetatable(r, {__index = {['FILE*'] = mt}}) local ok, e = pcall(f.write, f, 'x')"
     " setmetatable(r, nil) r['FILE*'] = mt return tostring(ok) .. ' ' .. e",
     nullptr, "false bad argument #1 to '?' (FILE* expected, got userdata)"},
    {"RegistrysIndexWhileAFileIsCollected",
     "local r = debug.getregistry() local mt = r['FILE*'] io.tmpfile() r['FILE*'] = nil"
     " setmetatable(r, {__index = function() error('script code ran') end})"
     " local ok, e = pcall(collectgarbage) setmetatable(r, nil) r['FILE*'] = mt return tostring(ok) .. tostring(e)",
     nullptr, "true0"},
    // A file's closer is read raw from its environment.
    {"CloserOnlyThroughTheEnvironmentsIndex",
     "local f = io.tmpfile() debug.setfenv(f, setmetatable({}, {__index = debug.getfenv(io.tmpfile)}))"
     " return f:close()",
     "no closer of the io library"},
    {"EnvironmentsIndexWhileAFileIsCollected",
     "local close, ran = debug.getfenv(io.open).__close"
     " do local f = io.tmpfile() debug.setfenv(f, setmetatable({}, {__index = function() ran = true close(f)"
     " return close end})) end local ok, e = pcall(collectgarbage) return tostring(ok) .. tostring(e) .. tostring(ran)",
     nullptr, "true0nil"},
    // The package library's handles of C libraries.
    {"ProxyWithLibrariesMetatableCollected",
     "debug.setmetatable(newproxy(), debug.getregistry()._LOADLIB) collectgarbage() return 'collected'",
     nullptr, "collected"},
    {"StringBytesWithLibrariesMetatableCollected",
     "debug.setmetatable(string_block(), debug.getregistry()._LOADLIB) collectgarbage() return 'collected'",
     nullptr, "collected"},
    {"LibraryEntryNotAHandle",
     "debug.getregistry()['LOADLIB: /nowhere/nowhere.so'] = 1"
     " return select(2, package.loadlib('/nowhere/nowhere.so', 'f'))",
     nullptr, "/nowhere/nowhere.so: cannot open"},
    {"LibrariesMetatableNotATable",
     "debug.getregistry()._LOADLIB = 1 return select(2, package.loadlib('/nowhere/nowhere.so', 'f'))", nullptr,
     "/nowhere/nowhere.so: cannot open"},
    // What was right stays.
    {"FileWrittenAndRead",
     "local f = io.tmpfile() f:write('a\\n', 2) f:seek('set') local t = {} for l in f:lines() do t[#t + 1] = l end"
     " f:close() return table.concat(t, ',') .. ' ' .. io.type(f)",
     nullptr, "a,2 closed file"},
    {"NamedFileLinesAndCollected",
     "local name = temporary() local f = io.open(name, 'w') f:write('line') f = nil collectgarbage()"
     " local t = {} for l in io.lines(name) do t[#t + 1] = l end return table.concat(t)",
     nullptr, "line"},
    {"DefaultFiles",
     "io.output(io.tmpfile()) io.write('x') local f = io.output() f:seek('set') io.input(f)"
     " return io.read('*a') .. select(2, io.stdout:close())",
     nullptr, "xcannot close standard file"},
    {"PipeClosed", "local p = io.popen('echo pipe') return p:read('*l') .. tostring(p:close())", nullptr,
     "pipetrue"},
};

// Tests name a case by its name alone.
void PrintTo(const ForgedValue& c, std::ostream* out)
{
    *out << c.name;
}

class ForgedLibraryValues : public SchedTest, public ::testing::WithParamInterface<ForgedValue> {};

} // namespace

// What a standard library keeps for itself, reached through the debug
// library and used: each chunk is refused with a Lua error or answers, and
// the collector and the state's close that follow run the finalisers of
// whatever it left. A library takes a block for its own only if it made
// it, and calls only its own closers.
TEST_P(ForgedLibraryValues, AreRefusedOrHarmless)
{
    const ForgedValue& c = GetParam();
    lua_State* L = sched.state();
    lua_pushstring(L, c.chunk);
    lua_setglobal(L, "case");
    start(forged_lua);
    run();
    ASSERT_EQ(text("ran"), "true") << (errors.empty() ? "" : errors.front());
    if (c.refusal) {
        EXPECT_EQ(text("ok"), "false");
        EXPECT_THAT(text("answer"), ::testing::HasSubstr(c.refusal));
    } else {
        EXPECT_EQ(text("ok"), "true") << text("answer");
        EXPECT_THAT(text("answer"), ::testing::StartsWith(c.answer));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(DebugLibrary, ForgedLibraryValues, ::testing::ValuesIn(forged_values),
                         [](const ::testing::TestParamInfo<ForgedValue>& info) { return info.param.name; });

// Every function of the debug library on wrong arguments, levels at and
// past the ends and threads of every state: it refuses what later Lua
// releases refuse, with a Lua error, and what it allows changes only what
// it was asked to. The threads of a parked task and of one whose call has
// answered hold, after the call, exactly what they held before; the
// sanitizer tree's API checks find no push past a frame's room.
TEST_F(DebugLibrary, RefusesWhatLaterReleasesRefuse)
{
    struct Case {
        const char* name;
        const char* chunk;
        const char* refusal; // a part of the error, or null where the call answers
        const char* answer = nullptr; // what it answers, where it matters
        int answers = 40;
    };
    const Case cases[] = {
        // An option string with '>' would take the top of the thread's stack
        // for the function to describe.
        {"'>' with a level", "return debug.getinfo(1, '>S')", "invalid option '>'"},
        {"'>f' with a level", "return debug.getinfo(1, '>f')", "invalid option '>'"},
        {"'>' with a parked task's level", "return debug.getinfo(parked, 1, '>S')", "invalid option '>'"},
        {"'>' with a function", "return debug.getinfo(print, '>S')", "invalid option '>'"},
        // A refused option leaves nothing on the other thread.
        {"a bad option at a parked task's level", "return debug.getinfo(parked, 1, 'fLx')", "invalid option"},
        {"a bad option with a function", "return debug.getinfo(parked, print, 'fLx')", "invalid option"},
        {"a bad option at an answered task's level", "return debug.getinfo(answered, 1, 'fLx')", "invalid option"},
        // The other thread gets room before anything goes onto its stack.
        {"a function onto a full frame", "return debug.getinfo(answered, print, 'fL').func == print", nullptr,
         "true"},
        {"a level of a full frame", "return debug.getinfo(answered, 1, 'SfL').what", nullptr, "Lua"},
        {"a local of a full frame", "return debug.getlocal(answered, 0, 40)", nullptr, "(*temporary)"},
        {"a Lua local of a full frame", "return debug.setlocal(answered, 1, 1, 'new')", nullptr, "count"},
        {"no room left on the other thread", "return debug.getinfo(answered, print, 'f')", "stack overflow",
         nullptr, 7998},
        {"no room left for a local", "return debug.getlocal(answered, 0, 1)", "stack overflow", nullptr, 8000},
        // The local number is read before the value moves to the thread.
        {"a value with a local number that is refused", "return debug.setlocal(parked, 1, {}, 'value')",
         "number expected, got table"},
        {"a local past a parked task's frame", "return debug.setlocal(parked, 1, 99, 'value')", nullptr, "nil"},
        // Levels at and beyond the ends.
        {"a level past the stack", "return debug.getlocal(2^31 - 1, 1)", "level out of range"},
        {"a level of -2^31", "return debug.setlocal(-2^31, 1, 1)", "level out of range"},
        {"a level of 2^31", "return debug.getlocal(2^31, 1)", "level out of range"},
        {"a level of an ended task", "return debug.getlocal(ended, 0, 1)", "level out of range"},
        {"a level of a fresh coroutine", "return debug.setlocal(fresh, 0, 1, 1)", "level out of range"},
        {"a level past a suspended one", "return debug.getlocal(suspended, 2, 1)", "level out of range"},
        {"no level of a fresh coroutine", "return debug.getinfo(fresh, 0)", nullptr, "nil"},
        {"a level that is not a number", "return debug.getinfo({})", "function or level expected"},
        // A Lua local or upvalue takes a new value of any type.
        {"a parked task's local", "return debug.setlocal(parked, 1, 1, {})", nullptr, "kept"},
        {"a failed coroutine's local", "return debug.setlocal(failed, 1, 1, print)", nullptr, "a"},
        {"a local of the running function", "local a = 1 debug.setlocal(1, 1, 'x') return a", nullptr, "x"},
        // A numeric loop's control locals (12 to 14: "(for index)", "(for
        // limit)", "(for step)") too: the loop computes with what they hold,
        // as the release does, for at most six steps here.
        {"a numeric loop's control locals",
         "local values, steps = {{}, 'x', true, false, print}, 0"
         " for v = 1, 6 do for slot = 0, 2 do local n = 0"
         "   for i = 1, 3 do n = n + 1 debug.setlocal(1, 12 + slot, values[v]) if n > 5 then break end end"
         "   steps = steps + n"
         " end end return steps",
         nullptr},
        {"an upvalue", "local u = 1 local function f() return u end debug.setupvalue(f, 1, f) return u == f",
         nullptr, "true"},
        // A C function's frame and upvalues are its own: the release already
        // refuses its upvalues, and a C function trusts the values it keeps.
        {"a C function's upvalue", "return debug.getupvalue(coroutine.wrap(function() end), 1)", nullptr, "nil"},
        {"a C function's upvalue set", "return debug.setupvalue(coroutine.wrap(function() end), 1, 1)", nullptr,
         "nil"},
        {"a parked task's system call frame", "return debug.setlocal(parked, 0, 1, 'value')", nullptr, "nil"},
        {"the frame of table.sort",
         "local t = {3, 1, 2} table.sort(t, function(a, b) debug.setlocal(2, 1, nil) return a < b end)"
         " return table.concat(t, ' ')",
         nullptr, "1 2 3"},
        // Hooks, environments and metatables.
        {"a hook on a parked task",
         "local function h() end debug.sethook(parked, h, 'crl', 1) return debug.gethook(parked) == h", nullptr,
         "true"},
        {"a line hook with a count of -2^31",
         "local co = coroutine.create(function() local a = 1 return a end)"
         " debug.sethook(co, function() end, 'l', -2^31) return select(2, coroutine.resume(co))",
         nullptr, "1"},
        {"a hook that is not a function", "return debug.sethook(parked, {}, 'l')", "function expected"},
        {"a hook without a mask", "return debug.sethook(print)", "string expected"},
        {"an environment that is not a table", "return debug.setfenv(print, 1)", "table expected"},
        {"an environment of a number", "return debug.setfenv(1, {})", "cannot change environment"},
        {"a metatable that is not a table", "return debug.setmetatable({}, 1)", "nil or table expected"},
        {"a traceback of a parked task", "return debug.traceback(parked, 'parked', 2^31)", nullptr,
         "parked\nstack traceback:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lua_State* L = sched.state();
        lua_pushinteger(L, c.answers);
        lua_setglobal(L, "answers");
        lua_pushstring(L, c.chunk);
        lua_setglobal(L, "case");
        lua_pushnil(L);
        lua_setglobal(L, "ran");
        start(threads_lua);
        for (int pass = 0; pass < 10 && text("ran") != "true"; ++pass)
            sched.iter();
        ASSERT_EQ(text("ran"), "true");
        EXPECT_EQ(held("parked_id"), 0);
        EXPECT_EQ(held("answered_id"), c.answers);
        if (c.refusal) {
            EXPECT_EQ(text("ok"), "false");
            EXPECT_THAT(text("answer"), ::testing::HasSubstr(c.refusal));
        } else {
            EXPECT_EQ(text("ok"), "true") << text("answer");
            if (c.answer) {
                EXPECT_THAT(text("answer"), ::testing::StartsWith(c.answer));
            }
        }
        run();
        EXPECT_TRUE(errors.empty()) << errors.front();
        errors.clear();
    }
}

// Thousands of random calls of the debug library over those argument kinds
// (debug_stress.lua, seeded): the run reaches its end and no call changes
// what a parked task's thread holds for its resume.
TEST_F(DebugLibrary, RandomCallsRunToTheirEnd)
{
    const unsigned seed = stress_seed();
    SCOPED_TRACE("VRDN_STRESS_SEED=" + std::to_string(seed));
    const int calls = 10000;
    start("dofile('" VRDN_TEST_SOURCE_DIR "/coro/debug_stress.lua') stress(" + std::to_string(seed) + ", " +
          std::to_string(calls) + ")");
    run();
    EXPECT_EQ(text("odd"), "<nil>");
    EXPECT_EQ(number("made"), calls);
}

// The registry's tables at light-userdata keys (where the release kept the
// debug library's hooks) replaced by values of every kind while a hook of
// every kind is set, on a thread and a coroutine (hook_table.lua): each hook
// goes on as it was set. On the main thread of a bare state, and on a task's
// thread.
TEST(HookTable, ChangesToTheRegistryLeaveHooksAsSet)
{
    const std::vector<lua_Number> cases =
        call_capped("coro/hook_table.lua", "replace_under_hooks", {}, 1);
    EXPECT_EQ(cases[0], 70);
}

TEST_F(DebugLibrary, ChangesToTheRegistryLeaveATasksHooksAsSet)
{
    start("dofile('" VRDN_TEST_SOURCE_DIR "/coro/hook_table.lua') cases = replace_under_hooks()");
    run();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(number("cases"), 70);
}

namespace {

// A case of ScriptChangesTheRegistry: a chunk that changes what
// debug.getregistry() holds while tasks wait in their calls.
struct RegistryChange {
    const char* name;
    const char* chunk;
};

// Three tasks wait, one in each kind of call ("delay"; "yield", until
// `open`; "wait" for that one). Then the case's chunk runs in the first
// task, the collector runs it all down, and the task goes on with `uses`,
// a chunk made after the collection, so that the names it requests (as
// dulo's functions request them) are strings made then: tasks that run,
// fail or name no call, waits, finalisers. `summary` tells what ran.
const char* const registry_lua = R"lua(
local yield, delay, wait = dulo.yield, dulo.delay, dulo.wait
reg = debug.getregistry()
local gate = dulo.new_task(function() while not open do yield() end end)
dulo.new_task(function() delay(0) slept = true end)
waiter = dulo.new_task(function() wait(gate) waited = true end)
yield()
assert(loadstring(case))()
collectgarbage()
collectgarbage()
assert(loadstring(uses))()
)lua";

const char* const uses_lua = R"lua(
local function call(name, ...) return coroutine.yield(name, ...) end
local finalised = 0
for _ = 1, 20 do finalisable(function() finalised = finalised + 1 end) end
me = call("gettid")
local child = call("new_task", function() call("yield") child_ran = true end)
call("new_task", function() error("failed on purpose", 0) end)
call("new_task", function() call("no call") end)
call("delay", 0)
call("wait", child)
collectgarbage()
open = true
call("wait", waiter)
summary = table.concat({tostring(child_ran), tostring(slept), tostring(waited), finalised, tostring(hijacked)}, " ")
)lua";

const RegistryChange registry_changes[] = {
    {"ThreadsDropped", "for k, v in pairs(reg) do if type(v) == 'thread' then reg[k] = nil end end"},
    {"AllButTablesDropped", "for k, v in pairs(reg) do if type(v) ~= 'table' then reg[k] = nil end end"},
    // With the calls' own functions: no string names a call but those the
    // engine keeps.
    {"EverythingAndTheCallsDropped", "for k in pairs(reg) do reg[k] = nil end dulo = nil"},
    {"ValuesOfOtherKinds",
     "local other = {thread = 'text', string = coroutine.create(function() end),"
     " ['function'] = function() hijacked = true end,"
     " userdata = 1, number = newproxy(), table = 2}"
     " for k, v in pairs(reg) do reg[k] = other[type(v)] end"},
    {"ValuesMovedAlongTheKeys",
     "local keys = {} for k in pairs(reg) do keys[#keys + 1] = k end"
     " local first = reg[keys[1]]"
     " for i = 1, #keys - 1 do reg[keys[i]] = reg[keys[i + 1]] end"
     " reg[keys[#keys]] = first"},
    // A finaliser that runs on the task's thread as a call's serving
    // returns, while that thread waits in its call.
    {"DroppedByAFinaliserWhileACallIsServed",
     "local function drop() for k in pairs(reg) do reg[k] = nil end collectgarbage() end"
     " dulo.read(setmetatable({}, {__index = function()"
     "   finalisable(drop) collectgarbage() return 'name' end}))"},
};

void PrintTo(const RegistryChange& c, std::ostream* out)
{
    *out << c.name;
}

class ScriptChangesTheRegistry : public SchedTest, public ::testing::WithParamInterface<RegistryChange> {
protected:
    ScriptChangesTheRegistry() { sched.register_call(std::make_shared<ReaderCall>("read")); }
};

} // namespace

// A script reaches the registry and may drop or replace anything there, as
// Lua allows; what the engine keeps for itself (the threads of its tasks,
// the names of its calls, the function through which it runs protected
// work) is not there. So whatever the chunk did, the waiting tasks wake,
// the requests made afterwards reach their calls, and nothing is read
// after it was freed.
TEST_P(ScriptChangesTheRegistry, TasksAndCallsGoOn)
{
    lua_State* L = sched.state();
    lua_pushstring(L, GetParam().chunk);
    lua_setglobal(L, "case");
    lua_pushstring(L, uses_lua);
    lua_setglobal(L, "uses");
    const std::uint32_t first = start(registry_lua);
    const int passes = 1000;
    EXPECT_LT(run(passes), passes);
    EXPECT_EQ(number("me"), first);
    EXPECT_EQ(text("summary"), "true true true 20 nil");
    EXPECT_THAT(errors, ::testing::UnorderedElementsAre("failed on purpose", "illegal instruction 'no call'"));
}

INSTANTIATE_TEST_SUITE_P(DebugLibrary, ScriptChangesTheRegistry, ::testing::ValuesIn(registry_changes),
                         [](const ::testing::TestParamInfo<RegistryChange>& info) { return info.param.name; });

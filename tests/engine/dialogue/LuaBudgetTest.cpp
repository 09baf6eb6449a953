#include "engine/dialogue/LuaBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <lua.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/dialogue/LuaEnvironment.h"

namespace engine {
namespace {

class LuaBudgetTest : public ::testing::Test {
protected:
    int ErrorCount() const { return log.Count("Lua "); }  // every line of the environment starts so
    // Runs the script and says how long it took (printed, never asserted).
    bool TimedRun(const std::string& code, const char* name) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = lua.Run(code, name);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("[ budget   ] %s: %.2f ms\n", name, ms);
        return ok;
    }
    // Whether the environment still answers, with the clock widened: the long strings the
    // cases above leave alive make the budget read the clock at every instruction, and on a
    // busy machine the scheduler alone can hold even one short line past 5 ms.
    bool Answers(const char* code) {
        lua.SetBudgetTimeLimits(10000.0, 10000.0);
        const bool ok = lua.Evaluate(code);
        lua.SetBudgetTimeLimits(LuaBudget::kCallMilliseconds, LuaBudget::kFrameMilliseconds);
        return ok;
    }

    CaptureLogSink log;
    LuaEnvironment lua;
};

// Scripts that used to hold the game for seconds or for ever: each stops, fails, and one error
// line names it; the environment works afterwards.
TEST_F(LuaBudgetTest, ScriptsThatWouldStallTheFrameStopWithOneLineEach) {
    // What may stop a script. Which limit comes first can depend on how busy the machine is
    // (a loop that also fills memory meets the clock, the instruction count or the memory cap
    // first); each case lists every stop that is right for it.
    const char* const kTimeOrCount = "stopped: over the budget of ";  // ms or instructions
    const char* const kCount = "stopped: over the budget of 1000000 instructions per call";
    const char* const kMemory = "stopped: not enough memory";
    struct Case {
        const char* name;
        const char* code;
        std::vector<const char*> stops;  // the line names one of these, besides the name
    };
    const Case cases[] = {
        {"backtracking find", "local r = string.rep('a', 200000):find('.-.-.-b')", {kTimeOrCount}},
        {"backtracking match", "Variable['m'] = ('a'):rep(200000):match('(.-)(.-)(.-)b')", {kTimeOrCount}},
        {"gsub over a long text", "local r = ('a'):rep(200000):gsub('.-.-b', 'x')", {kTimeOrCount}},
        {"gmatch over a long text", "for w in ('a'):rep(200000):gmatch('.-.-b') do end", {kTimeOrCount}},
        {"plain find", "local r = ('a'):rep(2000000):find(('a'):rep(100000) .. 'b', 1, true)", {kTimeOrCount}},
        {"string built by concatenation", "local s = '' for i = 1, 1e7 do s = s .. 'x' end", {kTimeOrCount, kMemory}},
        {"table.concat of a huge table", "local t = {} for i = 1, 1e7 do t[i] = 'xxxxxxxx' end local s = table.concat(t)",
         {kTimeOrCount, kMemory}},
        {"finalizer", "setmetatable({}, {__gc = function() while true do end end}) collectgarbage()",
         {"finalizers (__gc) are not available to scripts"}},
        {"message handler", "xpcall(function() error('x') end, function() while true do end end)", {kTimeOrCount}},
        {"pcall around a loop", "while true do pcall(function() while true do end end) end", {kTimeOrCount}},
        {"xpcall around a loop", "while true do xpcall(function() while true do end end, function(m) return m end) end",
         {kTimeOrCount}},
        {"gsub with a looping replacement", "local r = ('abc'):gsub('%w', function() while true do end end)",
         {kTimeOrCount}},
        // The table functions are charged what they are about to do before they start.
        {"inserts at the front of a long table",
         "local t = {} for i = 1, 30000 do t[i] = i end for i = 1, 1e6 do table.insert(t, 1, i) end", {kTimeOrCount}},
        {"removals from the front of a long table",
         "local t = {} for i = 1, 30000 do t[i] = i end for i = 1, 1e6 do table.remove(t, 1) t[#t + 1] = i end",
         {kTimeOrCount}},
        {"a huge move", "table.move({}, 1, 1e12, 1)", {kCount}},
        // Building the table may meet the clock on a busy machine; the sort itself is charged first.
        {"sorting a long table", "local t = {} for i = 1, 30000 do t[i] = -i end table.sort(t)", {kTimeOrCount}},
        {"load fed by a function", "load(function() return 'local x = 1 ' end)", {"load takes the chunk as a string"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // A case that must stop on something other than the clock runs with the clock widened,
        // so that a busy machine cannot make the clock come first.
        bool clockIsRight = false;
        for (const char* stop : c.stops) clockIsRight = clockIsRight || std::string(stop) == kTimeOrCount;
        if (!clockIsRight) lua.SetBudgetTimeLimits(10000.0, 10000.0);
        EXPECT_FALSE(TimedRun(c.code, c.name));
        lua.SetBudgetTimeLimits(LuaBudget::kCallMilliseconds, LuaBudget::kFrameMilliseconds);
        EXPECT_EQ(ErrorCount(), 1);
        ASSERT_FALSE(log.entries().empty());
        const std::string& line = log.entries().back().message;
        EXPECT_NE(line.find(c.name), std::string::npos) << line;
        bool named = false;
        for (const char* stop : c.stops) named = named || line.find(stop) != std::string::npos;
        EXPECT_TRUE(named) << line;
        EXPECT_TRUE(Answers("1 + 1 == 2"));
    }
    // The sort is refused for what it would cost once the clock cannot come first.
    lua.SetBudgetTimeLimits(10000.0, 10000.0);
    log.Clear();
    EXPECT_FALSE(lua.Run("local t = {} for i = 1, 30000 do t[i] = -i end table.sort(t)", "sorting a long table"));
    EXPECT_TRUE(log.Contains(kCount));
    // What follows checks answers, not the budget: the clock stays widened (see Answers).
    // Garbage collection by hand is a no-op; the count still answers.
    EXPECT_TRUE(lua.Evaluate("collectgarbage() == 0 and collectgarbage('count') > 0"));
    // pcall and xpcall still work for ordinary errors, and a handler sees the message.
    EXPECT_TRUE(lua.Evaluate("select(2, pcall(error, 'e')) == 'e' and pcall(function() return 1 end)"));
    EXPECT_TRUE(lua.Evaluate("select(2, xpcall(function() error('e', 0) end, function(m) return m .. '!' end)) == 'e!'"));
    EXPECT_TRUE(lua.Evaluate("select(2, xpcall(function(a, b) return a + b end, print, 2, 3)) == 5"));
    EXPECT_TRUE(lua.Evaluate("getmetatable(setmetatable({}, {__index = {k = 1}})).__index.k == 1"));
    // The table functions still do their work.
    EXPECT_TRUE(lua.Evaluate("(function() local t = {3, 1, 2} table.sort(t) table.insert(t, 1, 0) table.insert(t, 4) "
                             "local r = table.remove(t, 2) return table.concat(t, ',') == '0,2,3,4' and r == 1 "
                             "and table.concat(table.move({1, 2, 3}, 1, 3, 2), ',') == '1,1,2,3' "
                             "and select('#', table.remove({})) == 1 end)()"));
    EXPECT_FALSE(lua.Run("table.insert(nil, 1)", "bad argument"));
    EXPECT_TRUE(log.Contains("bad argument #1 to 'insert'"));
}

// Work that reads long strings is charged by their length: each of these used to run on for a
// second or more past a 5 ms budget, one conversion or comparison of megabytes at a time. With
// the clock out of the way they stop on the instruction count, which only the charge can reach.
TEST_F(LuaBudgetTest, ReadingLongStringsIsChargedByTheirLength) {
    lua.SetBudgetTimeLimits(2000.0, 2000.0);
    lua.RegisterFunction("Note", [](const std::vector<LuaValue>&) {});
    const std::string longText = "local a = ('1'):rep(4000000) local b = ('1'):rep(4000000) ";
    struct Case {
        const char* name;
        const char* loop;
    };
    const Case cases[] = {
        {"tonumber in base 36", "local t = tonumber for i = 1, 1e9 do t(a, 36) end"},
        {"tonumber", "for i = 1, 1e9 do local _ = tonumber(a) end"},
        {"string plus a number", "for i = 1, 1e9 do local _ = a + 0 end"},
        {"floor division of a string", "for i = 1, 1e9 do local _ = a // 1 end"},
        {"negated string", "for i = 1, 1e9 do local _ = -a end"},
        {"math.tointeger", "for i = 1, 1e9 do local _ = math.tointeger(a) end"},
        {"math.floor", "for i = 1, 1e9 do local _ = math.floor(a) end"},
        {"math.max of several", "for i = 1, 1e9 do local _ = math.max(a, a, a, a, a, a, a, a) end"},
        {"rawequal", "for i = 1, 1e9 do local _ = rawequal(a, b) end"},
        {"print", "for i = 1, 1e9 do print(a) end"},
        {"a registered function", "for i = 1, 1e9 do Note(a) end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_FALSE(TimedRun(longText + c.loop, c.name));
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(std::string("Lua '") + c.name + "' stopped: over the budget of 1000000 instructions"))
            << (log.entries().empty() ? "" : log.entries().back().message);
    }
    lua.SetBudgetTimeLimits(LuaBudget::kCallMilliseconds, LuaBudget::kFrameMilliseconds);

    // One instruction of the virtual machine may read a long string whole too (==, <, a table
    // key, a loop's limit); while one is alive the clock is read at nearly every instruction,
    // so these stop on the clock soon after their budget (the time is printed, not asserted).
    const Case machine[] = {
        {"equal long strings", "for i = 1, 1e9 do local _ = a == b end"},
        {"ordered long strings", "for i = 1, 1e9 do local _ = a < b end"},
        {"a long key", "local t = {[a] = 1} for i = 1, 1e9 do local _ = t[b] end"},
        {"a loop limit", "for i = 1, 1e9 do for j = 1, a do break end end"},
    };
    for (const Case& c : machine) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_FALSE(TimedRun(longText + c.loop, c.name));
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(std::string("Lua '") + c.name + "' stopped: over the budget of "));
    }

    // Short strings cost what they did, and the functions answer as before.
    EXPECT_TRUE(lua.Evaluate("tonumber('ff', 16) == 255 and ('7') + 1 == 8 and math.tointeger('3') == 3 "
                             "and rawequal('x', 'x') and select('#', 1, 2) == 2"));
    EXPECT_FALSE(lua.Run("string.rep()", "bad argument"));
    EXPECT_TRUE(log.Contains("bad argument #1 to 'rep'"));
}

TEST_F(LuaBudgetTest, AConditionOverBudgetIsFalse) {
    EXPECT_FALSE(lua.Evaluate("(function() while true do end end)()", "Test entry 3 condition"));
    EXPECT_TRUE(log.Contains("Lua 'Test entry 3 condition' stopped: over the budget of "));
    EXPECT_FALSE(lua.Evaluate("('a'):rep(100000):find('.-.-.-b') == nil", "Test entry 4 condition"));
    EXPECT_TRUE(log.Contains("Lua 'Test entry 4 condition' stopped"));
}

// Within one frame the calls share the frame's budget; once it is spent the rest do not run,
// and the next frame starts afresh.
TEST_F(LuaBudgetTest, CallsOfOneFrameShareItsBudget) {
    Runtime runtime;
    LuaEnvironment& lua = runtime.Get<LuaEnvironment>();
    runtime.Step();
    int stopped = 0;
    for (int i = 0; i < 10; ++i) {
        lua.Run("while true do end", "loop");
        if (log.Contains("not run: this frame's Lua budget is spent")) break;
        ++stopped;
    }
    EXPECT_GE(stopped, 1);
    EXPECT_LE(stopped, 2) << "the frame holds two calls' worth of budget at most";
    EXPECT_FALSE(lua.Run("Variable['ran'] = true", "small"));
    EXPECT_TRUE(log.Contains("Lua 'small' not run: this frame's Lua budget is spent"));
    EXPECT_FALSE(lua.GetBool("ran"));
    EXPECT_LE(lua.budget().frameInstructions(), LuaBudget::kFrameInstructions + 2048);

    runtime.Step();
    EXPECT_TRUE(lua.Run("Variable['ran'] = true", "small"));
    EXPECT_TRUE(lua.GetBool("ran"));
}

TEST_F(LuaBudgetTest, StringsAreCappedInSize) {
    EXPECT_FALSE(lua.Run("local s = string.rep('x', 5 * 1024 * 1024)", "one big repetition"));
    EXPECT_TRUE(log.Contains("Lua error: one big repetition:1: resulting string too large"));
    // Past the largest block the buffer cannot grow (or the call's time runs out first).
    EXPECT_FALSE(lua.Run("local a = ('x'):rep(1000000) local s = table.concat({a, a, a, a, a})", "one big concatenation"));
    EXPECT_TRUE(log.Contains("one big concatenation"));
    EXPECT_EQ(ErrorCount(), 2);
    lua.SetBudgetTimeLimits(10000.0, 10000.0);  // the answer is checked here, not the clock
    EXPECT_TRUE(lua.Run("local s = string.rep('x', 200000) Variable['n'] = #s", "a string under the cap"));
    EXPECT_EQ(lua.GetNumber("n"), 200000.0);
    EXPECT_LE(lua.budget().memoryUsed(), LuaBudget::kMemoryLimit);
}

// The budgeted pattern functions give what Lua's own give, case by case (compared with a plain
// Lua state's string library).
TEST_F(LuaBudgetTest, PatternFunctionsAnswerAsLuasOwn) {
    lua.SetBudgetTimeLimits(10000.0, 10000.0);  // the answers are checked here, not the clock
    const char* expressions[] = {
        "('hello world'):find('o w')",
        "('hello world'):find('o', 6)",
        "('hello world'):find('l+')",
        "('hello world'):find('^h')",
        "('hello world'):find('^w')",
        "('hello world'):find('%s')",
        "('a.b'):find('.', 1, true)",
        "('a+b'):find('+', 1, true)",
        "('abc'):find('', 10)",
        "('abc'):find('', 4)",
        "('abc'):find('b', -1)",
        "('abc'):find('b', -2)",
        "('key = value'):match('^(%w+)%s*=%s*(%w+)$')",
        "('  trim  '):match('^%s*(.-)%s*$')",
        "('f(a(b)c)d'):match('%b()')",
        "('THE (quick) fox'):find('%f[%a]%a+%f[%A]', 5)",
        "('hello'):match('()ll()')",
        "('abcabc'):match('(abc)%1')",
        "('x = 12.5e3'):match('[%d%.e]+')",
        "('[x]'):match('[]x[]+')",
        "('a-b'):match('[a%-]+')",
        "('2024-01-05'):match('(%d+)-(%d+)-(%d+)')",
        "('aaa'):match('a-b')",
        "('aaab'):match('a-b')",
        "('ab'):match('a?b')",
        "('b'):match('a?b')",
        "('abc'):match('.$')",
        "('a$b'):match('$b')",
        "('hello world from lua'):gsub('(%w+)', '<%1>')",
        "('hello world'):gsub('o', '0', 1)",
        "('abc'):gsub('', '-')",
        "('abc'):gsub('%w', '%0%0')",
        "('abc'):gsub('%w', {a = 1, b = true})",
        "('abc'):gsub('%w', function(c) if c ~= 'b' then return c:upper() end end)",
        "('hello world'):gsub('^h', 'H')",
        "('x y z'):gsub('%s', '%%')",
        "table.concat((function() local t = {} for k, v in ('a=1, b=2, c=3'):gmatch('(%w+)=(%w+)') do t[#t + 1] = k .. v end return t end)(), ',')",
        "table.concat((function() local t = {} for w in ('one two  three'):gmatch('%a+') do t[#t + 1] = w end return t end)(), ',')",
        "table.concat((function() local t = {} for a in ('abc'):gmatch('') do t[#t + 1] = 'x' end return t end)(), ',')",
        "table.concat((function() local t = {} for p in ('abc'):gmatch('()') do t[#t + 1] = p end return t end)(), ',')",
        "table.concat((function() local t = {} for w in ('a,b,,c'):gmatch('([^,]*)') do t[#t + 1] = '[' .. w .. ']' end return t end)())",
        "table.concat((function() local t = {} for w in ('hello'):gmatch('l', 4) do t[#t + 1] = w end return t end)(), ',')",
        "select('#', ('abc'):find('b'))",
        "string.find('a', '(')",
        "string.find('a', '%')",
        "string.find('a', '[a')",
        "string.match('a', '%1')",
        "string.gsub('a', 'a', '%2')",
        "string.match('a', '%f')",
        "string.match('a', '%b')",
        "string.match('a)', ')')",
        "string.gsub('abc', 'b', '%x')",
        "string.rep('ab', 3)",
        "string.rep('ab', 3, ', ')",
        "string.rep('ab', 1, ', ')",
        "string.rep('ab', 0)",
        "string.rep('', 1000)",
        "string.rep('x', -1)",
        "#string.rep('xyz', 1000, '-')",
    };
    lua_State* plain = luaL_newstate();
    ASSERT_NE(plain, nullptr);
    luaL_openlibs(plain);
    auto plainAnswer = [&](const std::string& expression) {
        const std::string code = "local r = table.pack(pcall(function() return " + expression +
                                 " end)) for i = 1, r.n do r[i] = tostring(r[i]) end return table.concat(r, '|', 1, r.n)";
        if (luaL_loadbuffer(plain, code.data(), code.size(), "=pattern") != LUA_OK || lua_pcall(plain, 0, 1, 0) != LUA_OK)
            return std::string("error: ") + lua_tostring(plain, -1);
        std::string answer = lua_tostring(plain, -1);
        lua_settop(plain, 0);
        return answer;
    };
    for (const char* expression : expressions) {
        SCOPED_TRACE(expression);
        const std::string expected = plainAnswer(expression);
        ASSERT_TRUE(lua.Run("local r = table.pack(pcall(function() return " + std::string(expression) +
                                " end)) for i = 1, r.n do r[i] = tostring(r[i]) end Variable['answer'] = table.concat(r, '|', 1, r.n)",
                            "pattern"));
        EXPECT_EQ(lua.GetString("answer"), expected);
    }
    lua_close(plain);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
}  // namespace engine

/*
 * Drives a LuaEnvironment from C++ and checks what comes back by three routes: the bool that Run
 * and Evaluate return, variables read through the getters, and lines caught in the log sink. Calls
 * also go the other way, as scripts reach C++ lambdas bound by name, which covers arguments,
 * exceptions, re-entry and removal of a binding. Later cases cover error lines, aborted scripts,
 * the libraries that scripts may reach, and the order in which a variable is looked up. Where one
 * test runs several failing scripts in a loop, it clears the log first, so that a message from an
 * earlier script cannot satisfy a later check.
 */
#include "engine/dialogue/LuaEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/platform/CaptureLogSink.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each TEST_F, so globals, bindings and log entries left by
// one test do not reach the next.
class LuaEnvironmentTest : public ::testing::Test {
protected:
    // These cases check answers, not the clock: a busy machine's scheduling must not stop a
    // short script (runaway scripts still stop on the instruction count).
    LuaEnvironmentTest() { lua.SetBudgetTimeLimits(10000.0, 10000.0); }

    int ErrorCount() const {
        int count = 0;
        for (const auto& entry : log.entries())
            if (entry.level == LogLevel::Error) ++count;
        return count;
    }

    // Declared before lua, so it is built first and destroyed last, and is there for the
    // environment's whole life.
    CaptureLogSink log;
    LuaEnvironment lua;
};

TEST_F(LuaEnvironmentTest, RegisteredFunctionReceivesItsArguments) {
    std::vector<std::vector<LuaValue>> calls;
    // The lambda refers to a local that dies before the fixture's lua does, so the binding must
    // not be called once the test body has ended.
    lua.RegisterFunction("GameEventMessage", [&](const std::vector<LuaValue>& args) { calls.push_back(args); });

    EXPECT_TRUE(lua.Run("GameEventMessage(\"PintuTerbuka\")"));
    EXPECT_TRUE(lua.Run("GameEventMessage(true, 2.5, nil, {}, 'x', 3)"));

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::vector<LuaValue>{std::string("PintuTerbuka")});
    // A nil or a table arrives as monostate, so the callee cannot tell them apart, and a nil in
    // the middle does not cut the list short. Lua's integer 3 arrives as the double 3.0.
    const std::vector<LuaValue> expected{true, 2.5, std::monostate{}, std::monostate{}, std::string("x"), 3.0};
    EXPECT_EQ(calls[1], expected);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(LuaEnvironmentTest, UnregisteredFunctionCallIsLoggedNotCalled) {
    int calls = 0;
    lua.RegisterFunction("GameEventMessage", [&](const std::vector<LuaValue>&) { ++calls; });
    lua.UnregisterFunction("GameEventMessage");

    // Unregistering leaves the global nil, so the call fails inside Lua and the lambda is not
    // reached.
    EXPECT_FALSE(lua.Run("GameEventMessage(\"PintuTerbuka\")"));

    EXPECT_EQ(calls, 0);
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("GameEventMessage(\"PintuTerbuka\")"));  // the script text
    EXPECT_TRUE(log.Contains("attempt to call a nil value (global 'GameEventMessage')"));
}

TEST_F(LuaEnvironmentTest, ReferenceKeptByAScriptFailsOnceTheFunctionIsUnregistered) {
    int calls = 0;
    lua.RegisterFunction("Notify", [&](const std::vector<LuaValue>&) { ++calls; });
    // The script's own copy of the function value outlives the global, so clearing the name is not
    // enough: the call through the copy has to notice that the binding is gone and raise an error.
    ASSERT_TRUE(lua.Run("saved = Notify"));
    lua.UnregisterFunction("Notify");

    EXPECT_FALSE(lua.Run("saved('x')"));

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("function 'Notify' is no longer registered"));
}

TEST_F(LuaEnvironmentTest, UnregisterLeavesAGlobalThatAScriptReplaced) {
    lua.RegisterFunction("Notify", [](const std::vector<LuaValue>&) {});
    ASSERT_TRUE(lua.Run("Notify = 5"));

    lua.UnregisterFunction("Notify");
    // Removing a name that was not registered does nothing and raises nothing.
    lua.UnregisterFunction("NeverRegistered");

    // Variable has no Notify, so the read falls through to the global. A result of -1 would mean
    // that unregistering had wiped the script's own value.
    EXPECT_EQ(lua.GetNumber("Notify", -1), 5.0);
}

TEST_F(LuaEnvironmentTest, RegisteringANameAgainReplacesTheBinding) {
    std::string heard;
    lua.RegisterFunction("Say", [&](const std::vector<LuaValue>&) { heard += "first;"; });
    lua.RegisterFunction("Say", [&](const std::vector<LuaValue>&) { heard += "second;"; });

    EXPECT_TRUE(lua.Run("Say()"));
    // One call removes the name altogether. Were the first binding kept underneath, the next Say()
    // would succeed and add "first;" to heard.
    lua.UnregisterFunction("Say");
    EXPECT_FALSE(lua.Run("Say()"));

    EXPECT_EQ(heard, "second;");
}

TEST_F(LuaEnvironmentTest, FunctionMayUnregisterItselfWhileItRuns) {
    int calls = 0;
    lua.RegisterFunction("Leave", [&](const std::vector<LuaValue>&) {
        ++calls;
        // The binding is removed while its own body is still running, so the callable has to stay
        // alive until it returns. The running script still ends normally; the next one finds no
        // function.
        lua.UnregisterFunction("Leave");
    });

    EXPECT_TRUE(lua.Run("Leave()"));
    EXPECT_FALSE(lua.Run("Leave()"));

    EXPECT_EQ(calls, 1);
}

TEST_F(LuaEnvironmentTest, FunctionMayRunAnotherScript) {
    // Run is entered again while the outer Run is still active. Both use the same Lua state, so
    // the outer script can go on and read what the inner one wrote.
    lua.RegisterFunction("Nested", [&](const std::vector<LuaValue>&) { lua.Run("Variable['inner'] = true"); });

    EXPECT_TRUE(lua.Run("Nested(); Variable['outer'] = Variable['inner']"));

    EXPECT_TRUE(lua.GetBool("outer"));
}

TEST_F(LuaEnvironmentTest, ExceptionFromAFunctionEndsTheScriptWithOneErrorLine) {
    lua.RegisterFunction("Explode", [](const std::vector<LuaValue>&) { throw std::runtime_error("kaput"); });

    EXPECT_FALSE(lua.Run("Variable['before'] = true\nExplode()\nVariable['after'] = true"));

    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("script:2: Explode failed: kaput"));
    // Nothing is rolled back on failure: what ran before the error stays written.
    EXPECT_TRUE(lua.GetBool("before"));
    EXPECT_FALSE(lua.GetBool("after"));
    EXPECT_TRUE(lua.Run("Variable['again'] = true"));  // the environment is still usable
}

TEST_F(LuaEnvironmentTest, ScriptErrorsAreLoggedWithLuaMessageAndScriptText) {
    struct Case {
        const char* script;
        const char* luaMessage;
    };
    const Case cases[] = {
        {"x = = 1", "unexpected symbol near '='"},
        {"error('rusak')", "rusak"},
        {"local t = nil; t.x = 1", "attempt to index a nil value"},
        {"Undefined()", "attempt to call a nil value (global 'Undefined')"},
        {"error({})", "error object is a table value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        log.Clear();
        EXPECT_FALSE(lua.Run(c.script, "Rumah/Ibu"));
        // Counts entries of any level, so an extra warning beside the error would fail here too.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(c.luaMessage));
        EXPECT_TRUE(log.Contains(c.script));
    }
    // The chunk name and line place the error.
    log.Clear();
    EXPECT_FALSE(lua.Run("local a = 1\nerror('rusak')", "Rumah/Ibu"));
    EXPECT_TRUE(log.Contains("Rumah/Ibu:2: rusak"));
}

TEST_F(LuaEnvironmentTest, LongScriptIsTruncatedInTheErrorLine) {
    const std::string script = "x = = 1 --" + std::string(1000, 'a');
    EXPECT_FALSE(lua.Run(script));

    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& line = log.entries()[0].message;
    // The script has 1010 characters, so a line under 400 proves that the text was cut. The start
    // is kept and the dots mark the cut.
    EXPECT_LT(line.size(), 400u);
    EXPECT_NE(line.find("x = = 1 --aaa"), std::string::npos);
    EXPECT_NE(line.find("..."), std::string::npos);
}

TEST_F(LuaEnvironmentTest, RunawayScriptIsAbortedAndTheNextRunHasAFreshBudget) {
    EXPECT_FALSE(lua.Run("while true do end"));
    EXPECT_TRUE(log.Contains("Lua 'script' stopped: over the budget of "));
    EXPECT_TRUE(log.Contains("while true do end"));

    // A condition has to be an expression, so the loop is wrapped in a function that is called on
    // the spot. Being stopped makes the condition false.
    EXPECT_FALSE(lua.Evaluate("(function() while true do end end)()"));
    EXPECT_EQ(ErrorCount(), 2);

    // A script well inside the budget still completes after the aborted ones.
    EXPECT_TRUE(lua.Run("local n = 0 for i = 1, 1000 do n = n + i end Variable['n'] = n"));
    // 1 + 2 + ... + 1000 = 1000 * 1001 / 2 = 500500, so the loop ran to its end.
    EXPECT_EQ(lua.GetNumber("n"), 500500.0);
}

TEST_F(LuaEnvironmentTest, ScriptBuildingAHugeValueFailsWithALuaError) {
    EXPECT_FALSE(lua.Run("local s = string.rep('x', 1000000000)"));
    EXPECT_TRUE(log.Contains("resulting string too large"));

    EXPECT_FALSE(lua.Run("local t = {} for i = 1, 100000000 do t[i] = i end"));
    // The table may meet the memory cap or the instruction count first, so the error is counted
    // and its wording left open.
    EXPECT_EQ(ErrorCount(), 2);

    EXPECT_TRUE(lua.Run("local s = string.rep('x', 1000000) Variable['n'] = #s"));  // memory was given back
    EXPECT_EQ(lua.GetNumber("n"), 1000000.0);
}

TEST_F(LuaEnvironmentTest, LoadAcceptsTextChunksOnly) {
    EXPECT_TRUE(lua.Evaluate("load('return 1 + 1')() == 2"));
    EXPECT_TRUE(lua.Evaluate("load('return x', 'c', 'b', {x = 3})() == 3"));  // mode forced to text, env kept
    // For a binary chunk load returns nil and a message instead of raising, so Run itself succeeds
    // and the outcome is carried out through Variable.
    EXPECT_TRUE(lua.Run("local f, message = load(string.dump(function() return 1 end))\n"
                        "Variable['rejected'] = f == nil and message:find('binary') ~= nil"));
    EXPECT_TRUE(lua.GetBool("rejected"));
}

TEST_F(LuaEnvironmentTest, OnlyTheSafeLibrariesAreOpen) {
    EXPECT_TRUE(lua.Evaluate("io == nil and os == nil and package == nil and debug == nil"));
    EXPECT_TRUE(lua.Evaluate("dofile == nil and loadfile == nil and require == nil"));
    EXPECT_TRUE(lua.Evaluate("string.upper('a') == 'A' and table.concat({1, 2}, ',') == '1,2' and math.max(1, 2) == 2"));
    EXPECT_TRUE(lua.Evaluate("tostring(1) == '1' and pcall ~= nil"));
    // With io and os nil, indexing them is an ordinary script error. If os were open, the next
    // line would end the test process itself.
    EXPECT_FALSE(lua.Run("io.open('/tmp/x', 'w')"));
    EXPECT_FALSE(lua.Run("os.exit(1)"));
}

TEST_F(LuaEnvironmentTest, ConditionsEvaluateByLuaTruth) {
    ASSERT_TRUE(lua.Run("Variable['Mute'] = true; count = 3"));
    struct Case {
        const char* condition;
        bool expected;
        bool logsError;
    };
    // A blank condition holds, while one that fails to compile or run is false and logs one error.
    // The trailing comment row guards against text being added after the condition on the same
    // line, where the comment would swallow it. "x = 1" fails because it is a statement.
    const Case cases[] = {
        {"", true, false},
        {"  \n\t", true, false},
        {"true", true, false},
        {"false", false, false},
        {"nil", false, false},
        {"0", true, false},  // Lua: only nil and false are false
        {"count == 3", true, false},
        {"count > 3", false, false},
        {"Variable[\"Mute\"] == true", true, false},
        {"Variable['Missing'] == nil", true, false},
        {"count == 3 -- a trailing comment", true, false},
        {"count ==", false, true},
        {"x = 1", false, true},
        {"nil + 1", false, true},
        {"UnknownFunction()", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        log.Clear();
        EXPECT_EQ(lua.Evaluate(c.condition), c.expected);
        EXPECT_EQ(ErrorCount(), c.logsError ? 1 : 0);
        if (c.logsError) {
            EXPECT_TRUE(log.Contains(c.condition));
        }
    }
}

TEST_F(LuaEnvironmentTest, BoolVariablesReadVariableTableFirstThenGlobals) {
    struct Case {
        const char* script;
        bool defaultValue;
        bool expected;
    };
    // Where a value is found, the default is the opposite of the expected result, so it cannot
    // pass for the answer. Numbers count as in C++, so 0 is false here although Evaluate takes it
    // as true. The 'yes' rows run with both defaults to show that the default comes back.
    const Case cases[] = {
        {"Variable['Mute'] = true", false, true},
        {"Variable['Mute'] = false", true, false},
        {"Mute = true", false, true},
        {"Mute = false", true, false},
        {"Variable['Mute'] = false; Mute = true", true, false},  // the table wins
        {"Variable['Mute'] = 1", false, true},
        {"Variable['Mute'] = 0", true, false},
        {"Variable['Mute'] = 'yes'", false, false},  // not a bool: the default
        {"Variable['Mute'] = 'yes'", true, true},
        {"", true, true},  // missing: the default
        {"Variable = 42; Mute = true", false, true},  // a broken table falls back to globals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each row needs its own state: Variable['Mute'] left by the first row would hide the
        // global that a later row sets.
        LuaEnvironment fresh;
        ASSERT_TRUE(fresh.Run(c.script));
        EXPECT_EQ(fresh.GetBool("Mute", c.defaultValue), c.expected);
    }
    // A missing value, one of the wrong type or a broken table is answered silently.
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(LuaEnvironmentTest, SettersWriteTheVariableTableThatScriptsRead) {
    lua.SetBool("Mute", true);
    lua.SetNumber("Coins", 12.5);
    lua.SetString("Nama", "Budi");

    EXPECT_TRUE(lua.Evaluate("Variable['Mute'] == true and Variable['Coins'] == 12.5 and Variable['Nama'] == 'Budi'"));
    EXPECT_TRUE(lua.GetBool("Mute"));
    EXPECT_EQ(lua.GetNumber("Coins"), 12.5);
    EXPECT_EQ(lua.GetString("Nama"), "Budi");

    // A global of the same name is shadowed by the table value the setter wrote.
    ASSERT_TRUE(lua.Run("Mute = false"));
    EXPECT_TRUE(lua.GetBool("Mute"));

    // A script that threw the table away does not stop the setters.
    ASSERT_TRUE(lua.Run("Variable = nil"));
    // Variable is nil at this point, so the setter has to put a new table in place before it can
    // write.
    lua.SetBool("Mute", false);
    EXPECT_TRUE(lua.Evaluate("Variable.Mute == false"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(LuaEnvironmentTest, NumberAndStringReadsConvertWhereLuaWould) {
    ASSERT_TRUE(lua.Run("Variable['n'] = 3; Variable['s'] = '4.5'; Variable['word'] = 'kata'; flag = true"));

    EXPECT_EQ(lua.GetNumber("n"), 3.0);
    EXPECT_EQ(lua.GetNumber("s"), 4.5);
    EXPECT_EQ(lua.GetNumber("word", -1), -1.0);
    // A bool is not converted to 0 or 1, so the default comes back.
    EXPECT_EQ(lua.GetNumber("flag", -1), -1.0);
    EXPECT_EQ(lua.GetNumber("missing", 7), 7.0);

    EXPECT_EQ(lua.GetString("word"), "kata");
    // The text is "3" and not "3.0" because the script stored an integer. Lua's lua_tolstring
    // turns a number into a string in place, so the conversion must not touch the stored value.
    EXPECT_EQ(lua.GetString("n"), "3");
    EXPECT_EQ(lua.GetString("flag", "none"), "none");
    EXPECT_EQ(lua.GetString("missing", "none"), "none");
    // Reading a number as text leaves the stored value a number.
    EXPECT_TRUE(lua.Evaluate("math.type(Variable['n']) == 'integer'"));
}

}  // namespace
}  // namespace engine

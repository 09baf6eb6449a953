#pragma once

#include <cstddef>
#include <lua.hpp>

namespace engine {

class LuaBudget;

// The state of one pattern search of the budgeted string library: Lua 5.4's matcher written
// again with a step counter that charges the Lua budget (the library's own matcher is C code
// that the instruction hook never interrupts). Lua raises errors here with longjmp, so the
// state is plain data.
namespace luapattern {

inline constexpr int kMaxCaptures = 32;  // as the string library
inline constexpr int kMaxRecursion = 200;
inline constexpr int kStepsPerCharge = 1024;
inline constexpr std::ptrdiff_t kCapUnfinished = -1;
inline constexpr std::ptrdiff_t kCapPosition = -2;
inline constexpr char kEscape = '%';
inline constexpr const char* kSpecials = "^$*+?.([%-";

inline unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

struct MatchState {
    const char* srcInit;
    const char* srcEnd;
    const char* patternEnd;
    lua_State* L;
    LuaBudget* budget;
    int steps;
    int depth;
    int level;
    struct {
        const char* init;
        std::ptrdiff_t len;
    } capture[kMaxCaptures];
};


void Charge(MatchState* ms);
void Step(MatchState* ms, int steps = 1);
void Prepare(MatchState* ms, lua_State* L, LuaBudget* budget, const char* s, std::size_t ls, const char* p,
             std::size_t lp);
void Reprepare(MatchState* ms);
// The end of the match of pattern p at s, or null.
const char* Match(MatchState* ms, const char* s, const char* p);
// A plain search, charged per candidate position.
const char* FindPlain(MatchState* ms, const char* s, std::size_t ls, const char* p, std::size_t lp);
std::ptrdiff_t GetCapture(MatchState* ms, int i, const char* s, const char* e, const char** cap);
void PushCapture(MatchState* ms, int i, const char* s, const char* e);
int PushCaptures(MatchState* ms, const char* s, const char* e);

}  // namespace luapattern
}  // namespace engine

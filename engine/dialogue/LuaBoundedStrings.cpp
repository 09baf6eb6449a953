/*
 * Puts five string functions that work under a LuaBudget into Lua's string table.
 * OpenBoundedStrings installs them with the budget as their first upvalue. The pattern functions
 * hand it to Prepare, try Match at successive positions of the text with Reprepare before each
 * try, and call Charge when the scan stops. Captures become results or, in gsub, replacement text.
 * rep uses no pattern and checks its result size against LuaBudget::kLargestBlock before
 * allocating.
 */
#include "engine/dialogue/LuaBoundedStrings.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <lua.hpp>

#include "engine/dialogue/LuaBudget.h"
#include "engine/dialogue/LuaMatchState.h"

// string.find, match, gmatch, gsub and rep on the budgeted matcher (LuaMatchState). Lua raises
// errors here with longjmp, so everything below keeps to plain data: no local has a destructor.

namespace engine {

namespace {

using namespace luapattern;

// Works only in functions that hold the budget as upvalue 1. In GMatchNext that slot is the text,
// so GMatch fetches the budget beforehand.
LuaBudget* BudgetOf(lua_State* L) { return static_cast<LuaBudget*>(lua_touserdata(L, lua_upvalueindex(1))); }

// Turns a Lua position into a 1-based start; negative ones count from the end, so -2 in a text of
// 5 gives 4. The result can lie past the end, which callers must check.
std::size_t StartIndex(lua_Integer pos, std::size_t len) {
    if (pos > 0) return static_cast<std::size_t>(pos);
    if (pos == 0) return 1;
    if (pos < -static_cast<lua_Integer>(len)) return 1;
    return len + static_cast<std::size_t>(pos) + 1;
}

// strpbrk stops at a zero byte, so a pattern with embedded zeros is searched piece by piece, each
// step jumping past one terminator.
bool NoSpecials(const char* p, std::size_t l) {
    std::size_t upto = 0;
    do {
        if (std::strpbrk(p + upto, kSpecials)) return false;
        upto += std::strlen(p + upto) + 1;
    } while (upto <= l);
    return true;
}


int FindOrMatch(lua_State* L, bool find) {
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const std::size_t init = StartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
    // A start just past the last character is still allowed, since an empty pattern matches there.
    if (init > ls) {
        luaL_pushfail(L);
        return 1;
    }
    MatchState ms;
    if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
        Prepare(&ms, L, BudgetOf(L), s, ls, p, lp);
        const char* found = FindPlain(&ms, s + init, ls - init, p, lp);
        Charge(&ms);
        if (found) {
            // Lua positions are 1-based and inclusive: "ll" in "hello" is found at offset 2 and
            // gives 3 and 4.
            lua_pushinteger(L, (found - s) + 1);
            lua_pushinteger(L, (found - s) + static_cast<lua_Integer>(lp));
            return 2;
        }
    } else {
        const char* s1 = s + init;
        const bool anchor = (*p == '^');
        if (anchor) {
            p++;
            lp--;
        }
        Prepare(&ms, L, BudgetOf(L), s, ls, p, lp);
        // The post-increment in the condition allows a last try at srcEnd itself, where an empty
        // match is possible. An anchored pattern gets one try.
        do {
            Reprepare(&ms);
            if (const char* res = Match(&ms, s1, p)) {
                Charge(&ms);
                if (find) {
                    lua_pushinteger(L, (s1 - s) + 1);
                    lua_pushinteger(L, res - s);
                    return PushCaptures(&ms, nullptr, nullptr) + 2;
                }
                return PushCaptures(&ms, s1, res);
            }
        } while (s1++ < ms.srcEnd && !anchor);
        Charge(&ms);
    }
    luaL_pushfail(L);
    return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int MatchFunction(lua_State* L) { return FindOrMatch(L, false); }

struct GMatchState {
    const char* src;
    const char* p;
    const char* lastMatch;
    MatchState ms;
};

int GMatchNext(lua_State* L) {
    auto* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(4)));
    // The iterator may be resumed from another coroutine than the one that created it, so the
    // state must follow the current caller.
    gm->ms.L = L;
    for (const char* src = gm->src; src <= gm->ms.srcEnd; src++) {
        Reprepare(&gm->ms);
        const char* e = Match(&gm->ms, src, gm->p);
        // An empty match right where the previous match ended is refused; otherwise the iterator
        // would return it forever without advancing.
        if (e != nullptr && e != gm->lastMatch) {
            gm->src = gm->lastMatch = e;
            Charge(&gm->ms);
            return PushCaptures(&gm->ms, src, e);
        }
    }
    Charge(&gm->ms);
    return 0;
}

int GMatch(lua_State* L) {
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    std::size_t init = StartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
    LuaBudget* budget = BudgetOf(L);
    // Also drops the optional start argument, already read above, so that the four values pushed
    // for the closure sit in upvalue order.
    lua_settop(L, 2);  // the closure keeps both strings alive
    lua_pushvalue(L, lua_upvalueindex(1));
    auto* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
    // A start beyond the text becomes one past srcEnd, so the first call of the iterator finds
    // nothing.
    if (init > ls) init = ls + 1;
    Prepare(&gm->ms, L, budget, s, ls, p, lp);
    gm->src = s + init;
    gm->p = p;
    gm->lastMatch = nullptr;
    lua_pushcclosure(L, GMatchNext, 4);  // upvalues: text, pattern, budget, state
    return 1;
}

void AddReplacementText(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    lua_State* L = ms->L;
    std::size_t l = 0;
    const char* news = lua_tolstring(L, 3, &l);
    const char* p;
    while ((p = static_cast<const char*>(std::memchr(news, kEscape, l))) != nullptr) {
        luaL_addlstring(b, news, static_cast<std::size_t>(p - news));
        p++;
        if (*p == kEscape) {
            luaL_addchar(b, *p);
        } else if (*p == '0') {
            luaL_addlstring(b, s, static_cast<std::size_t>(e - s));
        } else if (std::isdigit(Byte(*p))) {
            const char* cap = nullptr;
            // Captures are numbered from 0 here, so "%1" asks for index 0. For a position capture
            // the value is on the Lua stack, where luaL_addvalue takes it.
            const std::ptrdiff_t len = GetCapture(ms, *p - '1', s, e, &cap);
            if (len == kCapPosition)
                luaL_addvalue(b);
            else
                luaL_addlstring(b, cap, static_cast<std::size_t>(len));
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
        }
        // p is on the character after the escape, so both are skipped: with "a%1b", 3 of 4 bytes
        // are consumed and "b" remains.
        l -= static_cast<std::size_t>(p + 1 - news);
        news = p + 1;
    }
    luaL_addlstring(b, news, l);
}

bool AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int type) {
    lua_State* L = ms->L;
    switch (type) {
        case LUA_TFUNCTION: {
            lua_pushvalue(L, 3);
            const int n = PushCaptures(ms, s, e);
            lua_call(L, n, 1);
            break;
        }
        case LUA_TTABLE:
            PushCapture(ms, 0, s, e);
            lua_gettable(L, 3);
            break;
        default: AddReplacementText(ms, b, s, e); return true;
    }
    // A false or nil result keeps the matched text. Returning false lets GSub see that nothing was
    // replaced, though the match still counts.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(b, s, static_cast<std::size_t>(e - s));
        return false;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    luaL_addvalue(b);
    return true;
}

int GSub(lua_State* L) {
    std::size_t srcl = 0;
    std::size_t lp = 0;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastMatch = nullptr;
    const int type = lua_type(L, 3);
    // The default limit covers one match before each character and one at the end: an empty
    // pattern on "abc" with "-" gives "-a-b-c-" and 4.
    const lua_Integer maxReplacements = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
    const bool anchor = (*p == '^');
    lua_Integer n = 0;
    bool changed = false;
    luaL_argexpected(L, type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION || type == LUA_TTABLE, 3,
                     "string/function/table");
    MatchState ms;
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    if (anchor) {
        p++;
        lp--;
    }
    Prepare(&ms, L, BudgetOf(L), src, srcl, p, lp);
    while (n < maxReplacements) {
        Reprepare(&ms);
        const char* e = Match(&ms, src, p);
        if (e != nullptr && e != lastMatch) {
            n++;
            // AddValue must stand first: with changed on the left, the short circuit would skip
            // every replacement after the first.
            changed = AddValue(&ms, &b, src, e, type) || changed;
            src = lastMatch = e;
        } else if (src < ms.srcEnd) {
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor) break;
    }
    Charge(&ms);
    // With no replacement the original string is returned and the copy in the buffer is not used.
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        luaL_addlstring(&b, src, static_cast<std::size_t>(ms.srcEnd - src));
        luaL_pushresult(&b);
    }
    lua_pushinteger(L, n);
    return 2;
}

// string.rep(s, n [, sep]).
int Rep(lua_State* L) {
    std::size_t l = 0;
    std::size_t lsep = 0;
    const char* s = luaL_checklstring(L, 1, &l);
    const lua_Integer n = luaL_checkinteger(L, 2);
    const char* sep = luaL_optlstring(L, 3, "", &lsep);
    // Two empty strings must leave here too, as unit would be 0 and the division below would fail.
    if (n <= 0 || l + lsep == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    const std::size_t unit = l + lsep;
    const std::size_t limit = LuaBudget::kLargestBlock;
    // Bounds n before the multiplication so that it cannot overflow. The extra 1 is there because
    // the last copy has no separator: with a unit of 3, a separator of 2 and a limit of 10, 4
    // copies take exactly 10.
    if (static_cast<std::size_t>(n) > limit / unit + 1) return luaL_error(L, "resulting string too large");
    const std::size_t total = unit * static_cast<std::size_t>(n) - lsep;
    if (total > limit) return luaL_error(L, "resulting string too large");
    luaL_Buffer b;
    char* out = luaL_buffinitsize(L, &b, total);
    std::memcpy(out, s, l);
    if (lsep > 0 && n > 1) std::memcpy(out + l, sep, lsep);
    // Doubling: copy what is there onto the rest until the whole is filled.
    std::size_t filled = (n > 1) ? unit : l;
    // filled stays a multiple of unit until the last copy, so the pieces line up, and source and
    // target never overlap. For "ab" three times with ",", it goes 3, 6, 8.
    while (filled < total) {
        const std::size_t chunk = std::min(filled, total - filled);
        std::memcpy(out + filled, out, chunk);
        filled += chunk;
    }
    luaL_pushresultsize(&b, total);
    return 1;
}

}  // namespace

// The standard string library must already be open, as its table is changed in place; method calls
// such as s:find() therefore reach these versions too. The closures keep only the budget's
// address, so it must outlive their use.
void OpenBoundedStrings(lua_State* L, LuaBudget* budget) {
    const luaL_Reg functions[] = {{"find", Find},     {"match", MatchFunction}, {"gmatch", GMatch},
                                  {"gsub", GSub},     {"rep", Rep},             {nullptr, nullptr}};
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushlightuserdata(L, budget);
    luaL_setfuncs(L, functions, 1);
    lua_pop(L, 1);
}

}  // namespace engine

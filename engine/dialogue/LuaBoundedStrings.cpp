#include "engine/dialogue/LuaBoundedStrings.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <lua.hpp>

#include "engine/dialogue/LuaBudget.h"

// Lua's pattern matching, written again with a step counter: the library's own matcher is C
// code that the instruction hook never interrupts. Semantics follow Lua 5.4's string library
// (classes, sets, anchors, the quantifiers * + - ?, captures, position captures, %b, %f and
// back references). Lua raises errors here with longjmp, so everything below keeps to plain
// data: no local has a destructor.

namespace engine {

namespace {

constexpr int kMaxCaptures = 32;  // as the string library
constexpr int kMaxRecursion = 200;
constexpr int kStepsPerCharge = 1024;
constexpr std::ptrdiff_t kCapUnfinished = -1;
constexpr std::ptrdiff_t kCapPosition = -2;
constexpr char kEscape = '%';
constexpr const char* kSpecials = "^$*+?.([%-";

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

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

void Charge(MatchState* ms) {
    const int steps = ms->steps;
    ms->steps = 0;
    if (!ms->budget->Spend(steps)) luaL_error(ms->L, "pattern search stopped: %s", "over the Lua budget");
}

void Step(MatchState* ms, int steps = 1) {
    ms->steps += steps;
    if (ms->steps >= kStepsPerCharge) Charge(ms);
}

const char* Match(MatchState* ms, const char* s, const char* p);

int CheckCapture(MatchState* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

int CaptureToClose(MatchState* ms) {
    for (int level = ms->level - 1; level >= 0; level--)
        if (ms->capture[level].len == kCapUnfinished) return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

const char* ClassEnd(MatchState* ms, const char* p) {
    switch (*p++) {
        case kEscape:
            if (p == ms->patternEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[':
            if (*p == '^') p++;
            do {
                if (p == ms->patternEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
                if (*(p++) == kEscape && p < ms->patternEnd) p++;
            } while (*p != ']');
            return p + 1;
        default: return p;
    }
}

bool MatchClass(int c, int cl) {
    bool res;
    switch (std::tolower(cl)) {
        case 'a': res = std::isalpha(c); break;
        case 'c': res = std::iscntrl(c); break;
        case 'd': res = std::isdigit(c); break;
        case 'g': res = std::isgraph(c); break;
        case 'l': res = std::islower(c); break;
        case 'p': res = std::ispunct(c); break;
        case 's': res = std::isspace(c); break;
        case 'u': res = std::isupper(c); break;
        case 'w': res = std::isalnum(c); break;
        case 'x': res = std::isxdigit(c); break;
        default: return cl == c;
    }
    return std::isupper(cl) ? !res : res;
}

bool MatchBracketClass(int c, const char* p, const char* ec) {
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        p++;
    }
    while (++p < ec) {
        if (*p == kEscape) {
            p++;
            if (MatchClass(c, Byte(*p))) return sig;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            if (Byte(*(p - 2)) <= c && c <= Byte(*p)) return sig;
        } else if (Byte(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep) {
    if (s >= ms->srcEnd) return false;
    const int c = Byte(*s);
    switch (*p) {
        case '.': return true;
        case kEscape: return MatchClass(c, Byte(*(p + 1)));
        case '[': return MatchBracketClass(c, p, ep - 1);
        default: return Byte(*p) == c;
    }
}

const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
    if (p >= ms->patternEnd - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (s >= ms->srcEnd || *s != *p) return nullptr;
    const char open = *p;
    const char close = *(p + 1);
    int depth = 1;
    while (++s < ms->srcEnd) {
        Step(ms);
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            depth++;
        }
    }
    return nullptr;
}

const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    std::ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep)) {
        Step(ms);
        i++;
    }
    while (i >= 0) {
        if (const char* res = Match(ms, s + i, ep + 1)) return res;
        i--;
    }
    return nullptr;
}

const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        if (const char* res = Match(ms, s, ep + 1)) return res;
        if (!SingleMatch(ms, s, p, ep)) return nullptr;
        s++;
    }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, std::ptrdiff_t what) {
    const int level = ms->level;
    if (level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = Match(ms, s, p);
    if (res == nullptr) ms->level--;
    return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
    const int l = CaptureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = Match(ms, s, p);
    if (res == nullptr) ms->capture[l].len = kCapUnfinished;
    return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    const auto len = static_cast<std::size_t>(ms->capture[l].len);
    Step(ms, static_cast<int>(len / 64));
    if (static_cast<std::size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0) return s + len;
    return nullptr;
}

const char* Match(MatchState* ms, const char* s, const char* p) {
    if (ms->depth-- == 0) luaL_error(ms->L, "pattern too complex");
    Step(ms);
init:
    if (p != ms->patternEnd) {
        switch (*p) {
            case '(':
                if (*(p + 1) == ')')
                    s = StartCapture(ms, s, p + 2, kCapPosition);
                else
                    s = StartCapture(ms, s, p + 1, kCapUnfinished);
                break;
            case ')': s = EndCapture(ms, s, p + 1); break;
            case '$':
                if (p + 1 != ms->patternEnd) goto dflt;
                s = (s == ms->srcEnd) ? s : nullptr;
                break;
            case kEscape:
                switch (*(p + 1)) {
                    case 'b':
                        s = MatchBalance(ms, s, p + 2);
                        if (s != nullptr) {
                            p += 4;
                            goto init;
                        }
                        break;
                    case 'f': {
                        p += 2;
                        if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                        const char* ep = ClassEnd(ms, p);
                        const char previous = (s == ms->srcInit) ? '\0' : *(s - 1);
                        const char current = (s < ms->srcEnd) ? *s : '\0';
                        if (!MatchBracketClass(Byte(previous), p, ep - 1) && MatchBracketClass(Byte(current), p, ep - 1)) {
                            p = ep;
                            goto init;
                        }
                        s = nullptr;
                        break;
                    }
                    case '0': case '1': case '2': case '3': case '4':
                    case '5': case '6': case '7': case '8': case '9':
                        s = MatchCapture(ms, s, Byte(*(p + 1)));
                        if (s != nullptr) {
                            p += 2;
                            goto init;
                        }
                        break;
                    default: goto dflt;
                }
                break;
            default:
            dflt: {
                const char* ep = ClassEnd(ms, p);
                if (!SingleMatch(ms, s, p, ep)) {
                    if (*ep == '*' || *ep == '?' || *ep == '-') {
                        p = ep + 1;
                        goto init;
                    }
                    s = nullptr;
                } else {
                    switch (*ep) {
                        case '?': {
                            const char* res = Match(ms, s + 1, ep + 1);
                            if (res != nullptr) {
                                s = res;
                            } else {
                                p = ep + 1;
                                goto init;
                            }
                            break;
                        }
                        case '+': s = MaxExpand(ms, s + 1, p, ep); break;
                        case '*': s = MaxExpand(ms, s, p, ep); break;
                        case '-': s = MinExpand(ms, s, p, ep); break;
                        default:
                            s++;
                            p = ep;
                            Step(ms);
                            goto init;
                    }
                }
                break;
            }
        }
    }
    ms->depth++;
    return s;
}

LuaBudget* BudgetOf(lua_State* L) { return static_cast<LuaBudget*>(lua_touserdata(L, lua_upvalueindex(1))); }

void Prepare(MatchState* ms, lua_State* L, LuaBudget* budget, const char* s, std::size_t ls, const char* p,
             std::size_t lp) {
    ms->L = L;
    ms->budget = budget;
    ms->steps = 0;
    ms->depth = kMaxRecursion;
    ms->level = 0;
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->patternEnd = p + lp;
}

void Reprepare(MatchState* ms) {
    ms->level = 0;
    ms->depth = kMaxRecursion;
}

std::size_t StartIndex(lua_Integer pos, std::size_t len) {
    if (pos > 0) return static_cast<std::size_t>(pos);
    if (pos == 0) return 1;
    if (pos < -static_cast<lua_Integer>(len)) return 1;
    return len + static_cast<std::size_t>(pos) + 1;
}

bool NoSpecials(const char* p, std::size_t l) {
    std::size_t upto = 0;
    do {
        if (std::strpbrk(p + upto, kSpecials)) return false;
        upto += std::strlen(p + upto) + 1;
    } while (upto <= l);
    return true;
}

// A plain search, charged per candidate position.
const char* FindPlain(MatchState* ms, const char* s, std::size_t ls, const char* p, std::size_t lp) {
    if (lp == 0) return s;
    if (lp > ls) return nullptr;
    const char* last = s + (ls - lp);
    for (const char* at = s; at <= last; ++at) {
        Step(ms, 1 + static_cast<int>(lp / 64));
        if (*at == *p && std::memcmp(at, p, lp) == 0) return at;
    }
    return nullptr;
}

std::ptrdiff_t GetCapture(MatchState* ms, int i, const char* s, const char* e, const char** cap) {
    if (i >= ms->level) {
        if (i != 0) luaL_error(ms->L, "invalid capture index %%%d", i + 1);
        *cap = s;
        return e - s;
    }
    const std::ptrdiff_t len = ms->capture[i].len;
    *cap = ms->capture[i].init;
    if (len == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
    if (len == kCapPosition) lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
    return len;
}

void PushCapture(MatchState* ms, int i, const char* s, const char* e) {
    const char* cap = nullptr;
    const std::ptrdiff_t len = GetCapture(ms, i, s, e, &cap);
    if (len != kCapPosition) lua_pushlstring(ms->L, cap, static_cast<std::size_t>(len));
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
    const int levels = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, levels, "too many captures");
    for (int i = 0; i < levels; i++) PushCapture(ms, i, s, e);
    return levels;
}

int FindOrMatch(lua_State* L, bool find) {
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const std::size_t init = StartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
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
    gm->ms.L = L;
    for (const char* src = gm->src; src <= gm->ms.srcEnd; src++) {
        Reprepare(&gm->ms);
        const char* e = Match(&gm->ms, src, gm->p);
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
    lua_settop(L, 2);  // the closure keeps both strings alive
    lua_pushvalue(L, lua_upvalueindex(1));
    auto* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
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
            const std::ptrdiff_t len = GetCapture(ms, *p - '1', s, e, &cap);
            if (len == kCapPosition)
                luaL_addvalue(b);
            else
                luaL_addlstring(b, cap, static_cast<std::size_t>(len));
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
        }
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
    if (n <= 0 || l + lsep == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    const std::size_t unit = l + lsep;
    const std::size_t limit = LuaBudget::kLargestBlock;
    if (static_cast<std::size_t>(n) > limit / unit + 1) return luaL_error(L, "resulting string too large");
    const std::size_t total = unit * static_cast<std::size_t>(n) - lsep;
    if (total > limit) return luaL_error(L, "resulting string too large");
    luaL_Buffer b;
    char* out = luaL_buffinitsize(L, &b, total);
    std::memcpy(out, s, l);
    if (lsep > 0 && n > 1) std::memcpy(out + l, sep, lsep);
    // Doubling: copy what is there onto the rest until the whole is filled.
    std::size_t filled = (n > 1) ? unit : l;
    while (filled < total) {
        const std::size_t chunk = std::min(filled, total - filled);
        std::memcpy(out + filled, out, chunk);
        filled += chunk;
    }
    luaL_pushresultsize(&b, total);
    return 1;
}

}  // namespace

void OpenBoundedStrings(lua_State* L, LuaBudget* budget) {
    const luaL_Reg functions[] = {{"find", Find},     {"match", MatchFunction}, {"gmatch", GMatch},
                                  {"gsub", GSub},     {"rep", Rep},             {nullptr, nullptr}};
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushlightuserdata(L, budget);
    luaL_setfuncs(L, functions, 1);
    lua_pop(L, 1);
}

}  // namespace engine

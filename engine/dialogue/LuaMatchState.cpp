/*
 * Matches a Lua pattern against a byte string by recursive backtracking, keeping all working data
 * in the caller's MatchState. Prepare sets that state up, Match tries the pattern at one start
 * position, and Reprepare must come before a further attempt so that captures and recursion depth
 * start fresh. Match handles plain characters in its own loop and recurses through the expand and
 * capture helpers, which call it back for the rest of the pattern. After a match, PushCaptures
 * turns the recorded captures into Lua values. Work is counted through Step along the way, so a
 * refused charge leaves the search by a Lua error.
 */
#include "engine/dialogue/LuaMatchState.h"

#include <cctype>
#include <cstring>

#include "engine/dialogue/LuaBudget.h"

// Semantics follow Lua 5.4's string library (classes, sets, anchors, the quantifiers * + - ?,
// captures, position captures, %b, %f and back references). No local below has a destructor:
// Lua's errors unwind with longjmp.

namespace engine::luapattern {

// Books the steps gathered so far and clears the counter first, so none are booked twice. Step
// calls it only from 1024 steps up; a smaller remainder stays in the state until Charge is called
// directly.
void Charge(MatchState* ms) {
    const int steps = ms->steps;
    ms->steps = 0;
    if (!ms->budget->Spend(steps)) luaL_error(ms->L, "pattern search stopped: %s", "over the Lua budget");
}

void Step(MatchState* ms, int steps) {
    ms->steps += steps;
    if (ms->steps >= kStepsPerCharge) Charge(ms);
}


// Turns the digit of a back reference into a capture index, so '1' gives 0. '0' gives -1 and is
// refused, as is a capture still open, for example in "(a%1)".
int CheckCapture(MatchState* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

// Searches from the newest capture down, so a ')' closes the innermost open one: in "(a(b))" the
// first ')' closes capture 1, the second capture 0.
int CaptureToClose(MatchState* ms) {
    for (int level = ms->level - 1; level >= 0; level--)
        if (ms->capture[level].len == kCapUnfinished) return level;
    return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the position just after one single-character item, which is where a quantifier would
// stand. For "%d+" that is the '+', for "[a-z]*" the '*'.
const char* ClassEnd(MatchState* ms, const char* p) {
    switch (*p++) {
        case kEscape:
            if (p == ms->patternEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[':
            if (*p == '^') p++;
            // The body consumes a character before ']' is tested, so a ']' that comes first is a
            // member of the set: "[]a]" holds ']' and 'a'.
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
        // An escaped character that is no class letter stands for itself, as in "%.", and skips
        // the negation for capitals below.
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
        // The closing character is tested first, so equal delimiters, as in "%b||", end at the
        // next occurrence instead of nesting. With "%b()" on "(a(b)c)d" depth goes 1, 2, 1, 0 and
        // the result points at 'd'.
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            depth++;
        }
    }
    return nullptr;
}

// Greedy repetition: counts how many characters fit, then gives them back one at a time until the
// rest of the pattern matches. For ".*b" on "abcb" it counts 4, fails there, and succeeds with 3.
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

// Lazy repetition: tries the rest of the pattern first and takes one more character only when that
// fails.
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
    // Drops the capture again, so that another alternative tried after backtracking finds the
    // level as it was.
    if (res == nullptr) ms->level--;
    return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
    const int l = CaptureToClose(ms);
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = Match(ms, s, p);
    // Reopens the capture, since a longer or shorter repetition may reach this ')' again at
    // another position.
    if (res == nullptr) ms->capture[l].len = kCapUnfinished;
    return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    const auto len = static_cast<std::size_t>(ms->capture[l].len);
    // The comparison is one uninterrupted memcmp, so its length is paid for beforehand: 6400 bytes
    // cost 100 steps.
    Step(ms, static_cast<int>(len / 64));
    if (static_cast<std::size_t>(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0) return s + len;
    return nullptr;
}

const char* Match(MatchState* ms, const char* s, const char* p) {
    // Depth starts at 200, so the 201st nested call raises the error, which bounds use of the C
    // stack. Items that continue with goto init use no depth.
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
                // Anywhere but at the very end '$' is an ordinary character. '^' has no case here
                // and would match literally, so a caller that wants it as an anchor must step past
                // it.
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
                        // Both ends of the subject count as '\0', so "%f[%w]" can match before the
                        // first letter and "%f[%W]" after the last. The frontier consumes nothing:
                        // s stays put.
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
                    // No match here is still fine for items that allow zero occurrences; matching
                    // goes on behind the quantifier at the same s. ep may equal patternEnd, so
                    // that byte must be readable, as the terminator of a Lua string is.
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
                        // The first occurrence has already matched, so only the optional further
                        // ones are left to expand.
                        case '+': s = MaxExpand(ms, s + 1, p, ep); break;
                        case '*': s = MaxExpand(ms, s, p, ep); break;
                        case '-': s = MinExpand(ms, s, p, ep); break;
                        default:
                            s++;
                            p = ep;
                            // Looping back skips the Step at the top of the function, so each
                            // plain character is counted here.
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

// Leaves steps alone, so that many short attempts still add up to a charge. The subject's bounds
// stay too, as position captures and frontiers refer to its start.
void Reprepare(MatchState* ms) {
    ms->level = 0;
    ms->depth = kMaxRecursion;
}

const char* FindPlain(MatchState* ms, const char* s, std::size_t ls, const char* p, std::size_t lp) {
    if (lp == 0) return s;
    // Also keeps ls - lp below from wrapping around.
    if (lp > ls) return nullptr;
    const char* last = s + (ls - lp);
    for (const char* at = s; at <= last; ++at) {
        Step(ms, 1 + static_cast<int>(lp / 64));
        if (*at == *p && std::memcmp(at, p, lp) == 0) return at;
    }
    return nullptr;
}

// Yields capture i as a pointer and length; without captures, index 0 is the whole match from s to
// e. For a position capture it pushes the 1-based position itself and returns kCapPosition, so the
// caller must not push again.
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
    // A pattern without captures yields the whole match as one value, but nothing when s is null.
    const int levels = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, levels, "too many captures");
    for (int i = 0; i < levels; i++) PushCapture(ms, i, s, e);
    return levels;
}

}  // namespace engine::luapattern

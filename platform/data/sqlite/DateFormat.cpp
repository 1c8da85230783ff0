/*
 * Converts between Oracle date models and day numbers. A model is first read into elements: quoted
 * literals, single punctuation characters and recognised spellings, each kept with the letter case
 * it was written in. Format decodes the day number once into a Moment and appends each element's
 * text, with FM switching padding off and on. Parse feeds the same elements to a Reader, which
 * consumes the input into a Reading. Build then fills gaps from the current date, checks each
 * field with Oracle's error messages and encodes the result.
 */
#include "platform/data/sqlite/DateFormat.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/SqlNode.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace oracle_bridge {
namespace {

enum class El { YYYY, YYY, YY, Y, RRRR, RR, MM, MON, MONTH, DD, DDD, D, DY, DAY, HH24, HH12, MI, SS, SSSSS, AM, AMDOT,
                Q, FM, FX, Literal };
enum class Case { Upper, Capital, Lower };

// One element of a read model; text is used only by literals, and letterCase only by names and
// AM/PM.
struct Element {
    El kind = El::Literal;
    Case letterCase = Case::Upper;
    std::string text;  // literal text
};

struct Spelling {
    std::string_view text;
    El kind;
};

// Searched in order and the first match wins, so longer spellings sit before their prefixes: MONTH
// before MON, DDD before DD before D, HH24 before HH, SSSSS before SS. HH stands for HH12 and PM
// for AM, because the half of the day comes from the date when formatting and from the text when
// reading.
constexpr std::array<Spelling, 27> kSpellings = {{
    {"SSSSS", El::SSSSS}, {"MONTH", El::MONTH}, {"YYYY", El::YYYY}, {"RRRR", El::RRRR}, {"HH24", El::HH24},
    {"HH12", El::HH12},   {"A.M.", El::AMDOT},  {"P.M.", El::AMDOT}, {"YYY", El::YYY},  {"MON", El::MON},
    {"DAY", El::DAY},     {"DDD", El::DDD},     {"YY", El::YY},      {"RR", El::RR},    {"MM", El::MM},
    {"DD", El::DD},       {"DY", El::DY},       {"HH", El::HH12},    {"MI", El::MI},    {"SS", El::SS},
    {"AM", El::AM},       {"PM", El::AM},       {"FM", El::FM},      {"FX", El::FX},    {"Y", El::Y},
    {"D", El::D},         {"Q", El::Q},
}};

constexpr std::array<std::string_view, 12> kMonthsEn = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Portuguese names hold UTF-8 letters, which is why Padded counts widths in characters rather than
// bytes.
constexpr std::array<std::string_view, 12> kMonthsPt = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                                        "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
constexpr std::array<std::string_view, 12> kMonAbbrPt = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                                         "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Sunday first.
constexpr std::array<std::string_view, 7> kDaysEn = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY",
                                                     "SATURDAY"};
constexpr std::array<std::string_view, 7> kDaysPt = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                                     "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
constexpr std::array<std::string_view, 7> kDyPt = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

[[noreturn]] void BadDateModel() { throw EDatabaseError("ORA-01821: date format not recognized"); }

// These characters form one-character literals in a model; when parsing, any of them in the text
// matches any of them in the model.
bool IsPunctuation(char c) { return c == '-' || c == '/' || c == ',' || c == '.' || c == ';' || c == ':' || c == ' '; }

Case CaseOf(std::string_view written)
{
    // The first two characters decide: Mon gives Capital, MON or a single upper-case letter gives
    // Upper, and anything not starting with A to Z gives Lower.
    const bool firstUpper = written[0] >= 'A' && written[0] <= 'Z';
    const bool secondUpper = written.size() > 1 && written[1] >= 'A' && written[1] <= 'Z';
    if (!firstUpper) return Case::Lower;
    return (written.size() == 1 || secondUpper) ? Case::Upper : Case::Capital;
}

std::vector<Element> ReadModel(std::string_view model)
{
    std::vector<Element> out;
    const std::string upper = UpperCase(model);
    for (size_t p = 0; p < model.size();) {
        // A double-quoted run is copied as one literal; an unclosed quote rejects the model.
        if (model[p] == '"') {
            const size_t end = model.find('"', p + 1);
            if (end == std::string_view::npos) BadDateModel();
            out.push_back({El::Literal, Case::Upper, std::string(model.substr(p + 1, end - p - 1))});
            p = end + 1;
            continue;
        }
        if (IsPunctuation(model[p]) && upper.compare(p, 4, "A.M.") != 0 && upper.compare(p, 4, "P.M.") != 0) {
            out.push_back({El::Literal, Case::Upper, std::string(1, model[p])});
            ++p;
            continue;
        }
        bool found = false;
        for (const Spelling& s : kSpellings) {
            if (upper.compare(p, s.text.size(), s.text) != 0) continue;
            out.push_back({s.kind, CaseOf(model.substr(p, s.text.size())), {}});
            p += s.text.size();
            found = true;
            break;
        }
        // Any other character, such as a letter that starts no spelling, rejects the whole model
        // with ORA-01821.
        if (!found) BadDateModel();
    }
    return out;
}

std::string Cased(std::string_view name, Case c)
{
    // Capital lower-cases the name and upper-cases its first byte, so JANUARY becomes January.
    if (c == Case::Upper) return std::string(name);
    std::string lower = AnsiLowerCase(name);
    if (c == Case::Lower || lower.empty()) return lower;
    return AnsiUpperCase(lower.substr(0, 1)) + lower.substr(1);
}

std::string Number(long value, int width, bool fill)
{
    char buf[32];
    // In FM mode the number is written without leading zeros; otherwise it is zero-padded to the
    // width, e.g. month 3 with MM gives 03, or 3 under FM.
    if (fill) std::snprintf(buf, sizeof buf, "%ld", value);
    else std::snprintf(buf, sizeof buf, "%0*ld", width, value);
    return buf;
}

std::string Padded(std::string text, size_t width, bool fill)
{
    const size_t len = Utf8Length(text);
    // Names are padded with blanks to the width in characters unless FM is on, so MAY under MONTH
    // gets six trailing blanks.
    if (!fill && len < width) text.append(width - len, ' ');
    return text;
}

struct Moment {
    DateParts parts;
    long dayOfYear = 1;
    int weekday = 1;  // 1 Sunday .. 7 Saturday
};

Moment MomentOf(double days)
{
    Moment m;
    m.parts = DateFormat::Decode(days);
    const double whole = std::floor(days);
    // The day of year counts whole days from the encoded first of January of the decoded year, so
    // the time of day does not shift it.
    m.dayOfYear = static_cast<long>(whole - EncodeDate(m.parts.year, 1, 1).Val) + 1;
    // The weekday comes from the whole day number: day 0 gives 7 and day 1 gives 1. Adding 7 after
    // the inner fmod keeps negative day numbers in 1..7, e.g. day -1 gives 6.
    m.weekday = static_cast<int>(std::fmod(std::fmod(whole + 6, 7) + 7, 7)) + 1;
    return m;
}

std::string FormatElement(const Element& e, const Moment& m, bool fill, bool pt)
{
    const DateParts& p = m.parts;
    // Hours 0 and 12 both show as 12 on the twelve-hour clock.
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    switch (e.kind) {
    case El::YYYY: case El::RRRR: return Number(p.year, 4, fill);
    case El::YYY: return Number(p.year % 1000, 3, fill);
    case El::YY: case El::RR: return Number(p.year % 100, 2, fill);
    case El::Y: return Number(p.year % 10, 1, fill);
    case El::MM: return Number(p.month, 2, fill);
    // MONTH is padded to 9, and DAY to 9 or to 13 in Portuguese, which fits the longest names of
    // each list.
    case El::MON: return Cased(pt ? kMonAbbrPt[p.month - 1] : kMonthsEn[p.month - 1].substr(0, 3), e.letterCase);
    case El::MONTH: return Padded(Cased((pt ? kMonthsPt : kMonthsEn)[p.month - 1], e.letterCase), 9, fill);
    case El::DD: return Number(p.day, 2, fill);
    case El::DDD: return Number(m.dayOfYear, 3, fill);
    case El::D: return Number(m.weekday, 1, fill);
    case El::DY: return Cased(pt ? kDyPt[m.weekday - 1] : kDaysEn[m.weekday - 1].substr(0, 3), e.letterCase);
    case El::DAY: return Padded(Cased((pt ? kDaysPt : kDaysEn)[m.weekday - 1], e.letterCase), pt ? 13 : 9, fill);
    case El::HH24: return Number(p.hour, 2, fill);
    case El::HH12: return Number(hour12, 2, fill);
    case El::MI: return Number(p.minute, 2, fill);
    case El::SS: return Number(p.second, 2, fill);
    // Seconds past midnight, e.g. 01:02:03 gives 3723.
    case El::SSSSS: return Number((p.hour * 60L + p.minute) * 60 + p.second, 5, fill);
    case El::AM: return Cased(p.hour < 12 ? "AM" : "PM", e.letterCase);
    case El::AMDOT: return Cased(p.hour < 12 ? "A.M." : "P.M.", e.letterCase);
    // Months 1 to 3 give quarter 1, and months 10 to 12 give quarter 4.
    case El::Q: return Number((p.month - 1) / 3 + 1, 1, fill);
    case El::Literal: return e.text;
    case El::FM: case El::FX: return {};
    }
    return {};
}

}  // namespace

std::string DateFormat::Format(double days, std::string_view model, bool portuguese)
{
    const std::vector<Element> elements = ReadModel(model);
    const Moment m = MomentOf(days);
    std::string out;
    bool fill = false;
    for (const Element& e : elements) {
        // FM toggles, so a second FM restores padding for the elements after it; FX has no effect
        // when formatting.
        if (e.kind == El::FM) fill = !fill;
        else out += FormatElement(e, m, fill, portuguese);
    }
    return out;
}

namespace {

[[noreturn]] void Fail(const char* message) { throw EDatabaseError(message); }

struct Reading {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // A zero day of year or a negative seconds of day means that element was not read, and Build
    // uses each only when set.
    long dayOfYear = 0, secondsOfDay = -1;
    bool hasYear = false, hasMonth = false, hasDay = false, pm = false, hasMeridian = false, hour12 = false;
};

class Reader {
public:
    Reader(std::string_view text, bool pt) : s_(text), pt_(pt) {}

    void Read(const Element& e, Reading& r)
    {
        if (e.kind == El::FM || e.kind == El::FX) return;
        if (e.kind == El::Literal) return Literal(e.text);
        // Blanks before a field are skipped. If the text ends early, the remaining fields keep
        // their defaults, so '15/03' read with DD/MM/YYYY gets the current year.
        SkipBlanks();
        if (AtEnd()) return;
        switch (e.kind) {
        case El::YYYY: case El::RRRR: r.year = Digits(4); r.hasYear = true; break;
        case El::YYY: r.year = CenturyYear(Digits(3), 1000); r.hasYear = true; break;
        case El::YY: r.year = CenturyYear(Digits(2), 100); r.hasYear = true; break;
        case El::Y: r.year = CenturyYear(Digits(1), 10); r.hasYear = true; break;
        // RR reads up to four digits, and a value of 100 or more is taken as the full year.
        case El::RR: r.year = RoundYear(Digits(4)); r.hasYear = true; break;
        case El::MM: r.month = Digits(2); r.hasMonth = true; break;
        case El::MON: case El::MONTH: r.month = MonthName(); r.hasMonth = true; break;
        case El::DD: r.day = Digits(2); r.hasDay = true; break;
        case El::DDD: r.dayOfYear = Digits(3); break;
        // D and Q are read as digits but never affect the date; DY and DAY only need a valid name.
        case El::D: Digits(1); break;
        case El::DY: case El::DAY: DayName(); break;
        case El::HH24: r.hour = Digits(2); break;
        case El::HH12: r.hour = Digits(2); r.hour12 = true; break;
        case El::MI: r.minute = Digits(2); break;
        case El::SS: r.second = Digits(2); break;
        case El::SSSSS: r.secondsOfDay = Digits(5); break;
        case El::AM: case El::AMDOT: Meridian(r); break;
        case El::Q: Digits(1); break;
        default: break;
        }
    }

    void Finish()
    {
        // Only blanks may follow the last element.
        SkipBlanks();
        if (!AtEnd()) Fail("ORA-01830: date format picture ends before converting entire input string");
    }

private:
    bool AtEnd() const { return pos_ >= s_.size(); }
    void SkipBlanks()
    {
        while (!AtEnd() && s_[pos_] == ' ') ++pos_;
    }

    // Any punctuation of the text stands for any punctuation of the model.
    void Literal(const std::string& text)
    {
        // A literal found as written is consumed. For a punctuation literal, a different run of
        // punctuation, or none at all, is skipped instead, so 15.03 reads with DD/MM. Any other
        // mismatch fails unless the text has ended.
        if (s_.compare(pos_, text.size(), text) == 0) {
            pos_ += text.size();
            return;
        }
        const bool punctuation = text.size() == 1 && IsPunctuation(text[0]);
        if (!punctuation) {
            if (!AtEnd()) Fail("ORA-01861: literal does not match format string");
            return;
        }
        while (!AtEnd() && IsPunctuation(s_[pos_])) ++pos_;
    }

    int Digits(int max)
    {
        int v = 0, n = 0;
        // Reads at most max digits, so DDMM reads 1503 as day 15 and month 3. Fewer digits are
        // accepted as long as there is at least one.
        while (!AtEnd() && n < max && s_[pos_] >= '0' && s_[pos_] <= '9') {
            v = v * 10 + (s_[pos_++] - '0');
            ++n;
        }
        if (n == 0) Fail("ORA-01858: a non-numeric character was found where a numeric was expected");
        return v;
    }

    static int CurrentYear() { return DecodeDateTime(Now()).year; }
    // Keeps the current year's leading digits: with YY, 7 becomes the current century plus 7, and
    // with Y, the current decade plus the digit.
    static int CenturyYear(int v, int unit) { return CurrentYear() / unit * unit + v; }
    static int RoundYear(int v)
    {
        if (v >= 100) return v;
        const int now = CurrentYear();
        const int century = now / 100 * 100;
        const bool nowLow = now % 100 < 50;
        if (v < 50) return nowLow ? century + v : century + 100 + v;
        return nowLow ? century - 100 + v : century + v;
    }

    // Longest name of `names` (compared in upper case) at the position; its index or -1.
    template <size_t N>
    int Match(const std::array<std::string_view, N>& names, size_t abbreviation)
    {
        // Full names are tried first against the folded rest of the text. Then, when abbreviation
        // is nonzero, the first that many letters of each name are tried. The position advances
        // past whatever matched.
        const std::string rest = FoldIdentifier(s_.substr(pos_));
        for (size_t i = 0; i < N; ++i) {
            if (rest.compare(0, names[i].size(), names[i]) == 0) {
                pos_ += names[i].size();
                return static_cast<int>(i);
            }
        }
        for (size_t i = 0; abbreviation && i < N; ++i) {
            if (rest.compare(0, abbreviation, names[i].substr(0, abbreviation)) == 0) {
                pos_ += names[i].substr(0, abbreviation).size();
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    int MonthName()
    {
        // Tries full names of the session language first, then Portuguese abbreviations, then
        // three-letter prefixes of the other language, then those of the session language. A
        // prefix shared by both languages, such as MAR, gives the same month either way.
        int m = Match(pt_ ? kMonthsPt : kMonthsEn, 0);
        if (m < 0 && pt_) m = Match(kMonAbbrPt, 0);
        if (m < 0) m = Match(pt_ ? kMonthsEn : kMonthsPt, 3);
        if (m < 0) m = Match(pt_ ? kMonthsPt : kMonthsEn, 3);
        if (m < 0) Fail("ORA-01843: not a valid month");
        return m + 1;
    }

    void DayName()
    {
        // Portuguese falls back to its three-letter abbreviations, and English to the first three
        // letters of its names.
        if (Match(pt_ ? kDaysPt : kDaysEn, 0) >= 0) return;
        if (Match(pt_ ? kDyPt : kDaysEn, 3) >= 0) return;
        Fail("ORA-01846: not a valid day of the week");
    }

    void Meridian(Reading& r)
    {
        // Looks at up to four characters and tries A.M. and P.M. before AM and PM, accepting
        // either spelling whatever the model wrote.
        const std::string rest = UpperCase(s_.substr(pos_, 4));
        r.hasMeridian = true;
        if (rest.compare(0, 4, "A.M.") == 0 || rest.compare(0, 4, "P.M.") == 0) {
            r.pm = rest[0] == 'P';
            pos_ += 4;
        } else if (rest.compare(0, 2, "AM") == 0 || rest.compare(0, 2, "PM") == 0) {
            r.pm = rest[0] == 'P';
            pos_ += 2;
        } else {
            Fail("ORA-01855: AM/A.M. or PM/P.M. required");
        }
    }

    std::string_view s_;
    bool pt_;
    size_t pos_ = 0;
};

double Build(Reading r)
{
    // Missing year and month come from the current date and a missing day is 1, so 'YYYY' alone
    // gives the first of the current month in that year.
    const DateParts now = DecodeDateTime(Now());
    if (!r.hasYear) r.year = now.year;
    if (!r.hasMonth) r.month = now.month;
    if (!r.hasDay) r.day = 1;
    if (r.year < 1 || r.year > 9999) Fail(DateFormat::kYearOutOfRange);
    // A day of year replaces month and day: 60 in a non-leap year is January 1 plus 59 days, March
    // 1. 366 is accepted only when February 29 exists.
    if (r.dayOfYear > 0) {
        if (r.dayOfYear > 366 || (r.dayOfYear == 366 && !IsValidDate(r.year, 2, 29)))
            Fail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        const DateParts d = DecodeDateTime(TDateTime(EncodeDate(r.year, 1, 1).Val + r.dayOfYear - 1));
        r.month = d.month;
        r.day = d.day;
    }
    if (r.month < 1 || r.month > 12) Fail("ORA-01843: not a valid month");
    if (r.day < 1 || r.day > 31) Fail("ORA-01847: day of month must be between 1 and last day of month");
    if (!IsValidDate(r.year, r.month, r.day)) Fail("ORA-01839: date not valid for month specified");
    // Seconds of day replace hour, minute and second, e.g. 3723 gives 01:02:03.
    if (r.secondsOfDay >= 0) {
        if (r.secondsOfDay > 86399) Fail("ORA-01853: seconds in day must be between 0 and 86399");
        r.hour = static_cast<int>(r.secondsOfDay / 3600);
        r.minute = static_cast<int>(r.secondsOfDay / 60 % 60);
        r.second = static_cast<int>(r.secondsOfDay % 60);
    }
    // Twelve-hour input must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, and 3 PM becomes 15. A
    // meridian also puts an hour read by HH24 under these rules.
    if (r.hour12 || r.hasMeridian) {
        if (r.hour < 1 || r.hour > 12) Fail("ORA-01849: hour must be between 1 and 12");
        r.hour = r.hour % 12 + (r.pm ? 12 : 0);
    }
    if (r.hour > 23) Fail("ORA-01850: hour must be between 0 and 23");
    if (r.minute > 59) Fail("ORA-01851: minutes must be between 0 and 59");
    if (r.second > 59) Fail("ORA-01852: seconds must be between 0 and 59");
    DateParts p;
    p.year = r.year;
    p.month = r.month;
    p.day = r.day;
    p.hour = r.hour;
    p.minute = r.minute;
    p.second = r.second;
    return EncodeDateTime(p).Val;
}

}  // namespace

void DateFormat::RequireCalendarDay(double days)
{
    // Rejects day numbers that IsCalendarDay does not accept, with the year-out-of-range error.
    if (!IsCalendarDay(days)) Fail(kYearOutOfRange);
}

DateParts DateFormat::Decode(double days)
{
    // Format goes through here via MomentOf, so formatting an out-of-range day number fails with
    // the year error after the model has been read.
    RequireCalendarDay(days);
    return DecodeDateTime(TDateTime(days));
}

double DateFormat::Parse(std::string_view text, std::string_view model, bool portuguese)
{
    const std::vector<Element> elements = ReadModel(model);
    Reader reader(text, portuguese);
    Reading r;
    // Every element is read in model order before the trailing text is checked and the fields are
    // validated.
    for (const Element& e : elements) reader.Read(e, r);
    reader.Finish();
    return Build(r);
}

}  // namespace oracle_bridge

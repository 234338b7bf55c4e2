// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacherpages.h"

#include "classfacts.h"
#include "drillmath.h"
#include "facts.h"
#include "learnerfacts.h"
#include "pagenames.h"
#include "pagetext.h"
#include "pagewords.h"
#include "recorddays.h"
#include "report.h"
#include "spokenwords.h"
#include "systemtext.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <thread>

namespace lab {

namespace {

using arithmetic::FactPlace;
using arithmetic::FactState;
using arithmetic::Operation;

// A fact's place is a row and a column, each from 0 to 9. mostMissed() also packs a place into one
// number with this side, so both uses have to change together.
constexpr int gridSide = 10;
// The most-missed facts the class page lists.
constexpr std::size_t mostMissedListed = 10;
// How many learners' pages each thread makes before they are written.
constexpr std::size_t learnersPerThread = 4;

// Each state as the pages' markup names it (the style's classes, what a test reads), and the
// symbol drawn beside its colour, by arithmetic::FactState.
struct StateLook {
    // With "s-" before it, this is the class in pageStyle that colours a grid's cell and the key's
    // swatch; alone it is the cell's data-state. A renamed id needs its rule in pageStyle renamed
    // too.
    const char16_t* id;
    const char16_t* symbol;
};
constexpr std::array<StateLook, factStateCount> stateLooks{{
    {u"unseen", u"\u00b7"},
    {u"learning", u"~"},
    {u"fluent", u"\u2713"},
    {u"missed", u"\u2717"},
}};

// The operations' colours and dashes in the charts, told apart without their colour too.
struct LineLook {
    const char16_t* colour;
    // A stroke-dasharray value: "6 3" draws 6 units and leaves out 3, and "none" keeps the line
    // whole.
    const char16_t* dashes;
};
// Indexed by the operation's number. A line and its sample in the legend read the same entry, so
// they match; smallChart() borrows the first entry for its total over the operations.
constexpr std::array<LineLook, arithmetic::operationCount> lineLooks{{
    {u"#0072B2", u"none"},
    {u"#D55E00", u"6 3"},
    {u"#009E73", u"2 2"},
    {u"#CC79A7", u"8 2 2 2"},
}};

// The colours are the Okabe and Ito palette's, which readers with any of the common colour
// blindnesses tell apart, each under a symbol of a colour that reads on it.
const QString pageStyle = QStringLiteral(R"(
:root { color: #111; background: #fff; }
body { margin: 1rem; font-family: %1; line-height: 1.4; }
h1 { font-size: 1.5rem; margin: 0 0 .5rem; }
h2 { font-size: 1.2rem; margin: 1rem 0 .4rem; }
table { border-collapse: collapse; }
th, td { padding: .2rem .3rem; }
.summary th, .summary td, .totals th, .totals td { border: 1px solid #888; }
.summary td, .totals td { text-align: right; }
.summary td.name { text-align: left; }
.summary td { white-space: nowrap; }
.wide { overflow-x: auto; max-width: 100%; }
.sr { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0);
      white-space: nowrap; }
.grids { display: flex; flex-wrap: wrap; gap: 1rem 2rem; }
.grid { table-layout: fixed; }
.grid caption { font-weight: bold; text-align: left; }
.grid caption .legend { display: block; font-weight: normal; }
.grid th { width: 1.6rem; height: 1.6rem; padding: 0; text-align: center; font-weight: normal;
           font-size: .8rem; }
.grid td { width: 1.6rem; height: 1.6rem; padding: 0; border: 1px solid #fff;
           position: relative; }
.grid td .sym { position: absolute; top: 0; left: .15rem; font-size: .7rem; line-height: 1; }
/* A fact's words, which a screen reader reads, shown beside it on hover: no script needed. */
.grid td:hover .sr { clip: auto; width: auto; height: auto; overflow: visible; left: 100%;
                     top: 100%; z-index: 1; padding: .1rem .3rem; background: #fff; color: #111;
                     border: 1px solid #111; font-size: .8rem; }
.s-unseen { background: #e8e8e8; color: #111; }
.s-learning { background: #f0e442; color: #111; }
.s-fluent { background: #0072b2; color: #fff; }
.s-missed { background: #d55e00; color: #111; }
.s-none { background: #fff; }
.key { display: flex; flex-wrap: wrap; gap: .3rem 1rem; padding: 0; list-style: none; }
.swatch { display: inline-block; width: 1.2rem; height: 1.2rem; vertical-align: middle;
          text-align: center; font-size: .8rem; line-height: 1.2rem; margin-right: .3rem; }
.legend { font-size: .85rem; }
.legend span { margin-right: 1rem; white-space: nowrap; }
svg { display: block; }
.page { margin-bottom: 2rem; }
@page { size: A4; margin: 12mm; }
@media print {
  body { margin: 0; font-size: 9pt; line-height: 1.25; }
  h1 { font-size: 14pt; margin: 0 0 2mm; line-height: 1.5; }
  h2 { font-size: 10.5pt; margin: 3mm 0 1mm; }
  p { margin: 1mm 0; }
  nav, .screen { display: none; }
  /* The marks above a line of Devanagari, Gujarati and Gurmukhi reach above its box: room
     for them at a sheet's top, or they are drawn at the foot of the sheet before. */
  .page { break-after: page; margin: 0; padding-top: 2mm; }
  .page:last-child { break-after: auto; }
  .grids { gap: 2mm 8mm; }
  .grid caption .legend { font-size: 7pt; }
  .grid th, .grid td { width: 4.6mm; height: 4.6mm; font-size: 7pt; }
  .grid td .sym { font-size: 6pt; }
  .page svg[role="img"] { max-height: 32mm; width: auto; }
  .wide { overflow: visible; }
  /* A class of 40 on one sheet. */
  .summary th, .summary td, .totals th, .totals td { padding: .15mm 1mm; font-size: 7.5pt; }
  .summary svg.spark { width: 16mm; height: 4mm; }
  .grid, .summary, .totals, svg { break-inside: avoid; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)");

// Reads up to the ending zero, which the text must have. Nothing is escaped here, so a table's
// words reach the markup as they stand.
QString word(const char16_t* text) {
    return QString::fromUtf16(text);
}

// 42 becomes "4.2" and 7 becomes "0.7": the division gives the whole seconds, the remainder the
// tenth.
QString tenthsText(std::int64_t tenths) {
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QString dateText(std::int32_t day) {
    return QString::fromLatin1(dateOfDay(day));
}

// A learner's name as a page shows it: what cannot be seen written out, as the text report
// does, then escaped.
QString nameText(const QString& learner) {
    // The escaping comes last, so that it also covers whatever shownText() has written into the
    // name.
    return escaped(platform::shownText(learner));
}

// The signs as a printed page writes them, by arithmetic::Operation (the record writes them in
// ASCII).
constexpr std::array<const char16_t*, arithmetic::operationCount> printedSigns{
    u"+", u"\u2212", u"\u00d7", u"\u00f7"};

QString operationSign(Operation operation) {
    return word(printedSigns[static_cast<std::size_t>(operation)]);
}

QString operationId(Operation operation) {
    return word(arithmetic::operationIdentifiers[static_cast<std::size_t>(operation)]);
}

// The family for the language's script goes first, so that a browser tries it before the general
// ones. A null scriptFamily adds nothing.
QString fontStack(const PageWords& words) {
    QString stack;
    if (words.scriptFamily) {
        stack += u'"' + word(words.scriptFamily) + QStringLiteral("\", ");
    }
    return stack + QStringLiteral("\"Liberation Sans\", Arial, \"Noto Sans\", sans-serif");
}

// A table that may be wider than a phone's screen, in a box of its own that scrolls sideways
// (and takes the focus, so that the keyboard scrolls it too), so the page never does.
QString scrolled(const QString& label, const QString& table) {
    // One arg() call fills both markers at once, so a percent sign and digit inside the table are
    // not taken for a marker.
    return QStringLiteral(
               "<div class=\"wide\" role=\"region\" aria-label=\"%1\" tabindex=\"0\">\n%2"
               "</div>\n")
        .arg(label, table);
}

// A page's beginning, up to its body, and its end.
struct Document {
    QString head;
    QString tail;
};

// The title goes into the markup as given, so a caller escapes any learner's name in it first, as
// teacherPages() does through nameText().
Document documentOf(const QString& title, captions::Language language) {
    const PageWords& words = pageWordsOf(language);
    const char* locale = captions::spokenWordsTable[static_cast<std::size_t>(language)].locale;
    // The style has a single marker, %1 for the fonts; its other percent signs, as in "100%", have
    // no digit after them and arg() leaves them alone. A new rule in pageStyle must keep to that.
    // The finished style then goes in together with the title, in one call.
    return {
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "\n<title>%2</title>\n<style>%3</style>\n</head>\n<body>\n<main>\n")
            .arg(QLatin1StringView(locale), title, pageStyle.arg(fontStack(words))),
        QStringLiteral("</main>\n</body>\n</html>\n")};
}

// The learner's figures for one operation, from the summary's rows.
struct Figures {
    std::int64_t problems = 0;
    std::int64_t right = 0;
    std::int64_t medianTenths = 0;
};

// Filled by teacherPages() in steps: the name and the facts first, the page's name once all the
// names are known, and the figures and sums last, from the summary's rows.
struct Learner {
    QString name;
    QByteArray page;
    // Not owned: it points into the ClassFacts given to teacherPages(), which has to outlive the
    // list.
    const LearnerFacts* facts = nullptr;
    // Empty for an operation the summary has no row for, which the class page shows as dashes and
    // not as zeros.
    std::array<std::optional<Figures>, arithmetic::operationCount> figures;
    // Summed over the operations, as is right below; sortByNeed() divides the two to place the
    // learner in the class table.
    std::int64_t problems = 0;
    std::int64_t right = 0;
};

QString percentText(std::int64_t right, std::int64_t problems) {
    // percentageRight() takes the right answers as 32 bits, so a larger count is held at INT_MAX,
    // where the bare cast would wrap it to a wrong, perhaps negative, number.
    return arithmetic::percentageRight(
        static_cast<std::int32_t>(std::min<std::int64_t>(right, INT_MAX)), problems);
}

// The fluent facts of every operation at the end of each day the learner practised.
std::vector<std::pair<std::int32_t, int>> totalFluentByDay(const LearnerFacts& facts) {
    std::vector<std::pair<std::int32_t, int>> points;
    // The latest count known for each operation, kept from one day to the next.
    std::array<int, arithmetic::operationCount> fluent{};
    for (const std::int32_t day : facts.days()) {
        for (std::size_t at = 0; at < arithmetic::operationCount; ++at) {
            const auto& byDay = facts.fluentByDay(static_cast<Operation>(at));
            // A day without an entry for an operation leaves its earlier count standing. With 5
            // additions fluent on the first day and only an entry of 3 divisions on the second,
            // the totals are 5 and 8, not 5 and 3.
            if (const auto found = byDay.find(day); found != byDay.end()) {
                fluent[at] = found->second;
            }
        }
        int total = 0;
        for (const int count : fluent) {
            total += count;
        }
        points.emplace_back(day, total);
    }
    return points;
}

QString chartSummary(const PageWords& words,
                     const std::vector<std::pair<std::int32_t, int>>& points) {
    // A learner without a day has no first or last point to read, so this test must come before
    // front() and back().
    if (points.empty()) {
        return word(words.none);
    }
    // Each arg() fills the lowest marker left, so the words' %1 to %4 are the first count, its
    // day, the last count and its day. A translation may place them in another order, but not give
    // them other meanings.
    return word(words.chartSummary)
        .arg(points.front().second)
        .arg(dateText(points.front().first))
        .arg(points.back().second)
        .arg(dateText(points.back().first));
}

// A line of points on a chart of the width and height, the days across from the first to the
// last of `days`, the facts up from 0 to `most`.
QString polyline(const std::vector<std::pair<std::int32_t, int>>& points, std::int32_t firstDay,
                 std::int32_t lastDay, int most, int width, int height, const LineLook& look) {
    QStringList coordinates;
    // A double, so that the division below keeps its fraction; at least 1, so that it can never
    // divide by zero.
    const double span = std::max(1, lastDay - firstDay);
    for (const auto& [day, fluent] : points) {
        // A single day sits in the middle of the width. Otherwise day 5 of days 0 to 10 on a width
        // of 90 comes to 5 * 90 / 10 = 45.
        const double x = (firstDay == lastDay ? width / 2.0 : (day - firstDay) * width / span);
        // SVG counts y downwards, so the height is turned over: 10 facts of 20 on a height of 30
        // give 30 - 15 = 15, and no facts give 30, the foot of the chart.
        const double y = height - double(fluent) * height / std::max(1, most);
        coordinates << QStringLiteral("%1,%2").arg(x, 0, 'f', 1).arg(y, 0, 'f', 1);
    }
    if (coordinates.size() == 1) {
        coordinates << coordinates.front();
    }
    return QStringLiteral("<polyline fill=\"none\" stroke=\"%1\" stroke-width=\"2\" "
                          "stroke-dasharray=\"%2\" points=\"%3\"/>")
        .arg(word(look.colour), word(look.dashes), coordinates.join(u' '));
}

// The small chart of the class page: every fluent fact over the days.
QString smallChart(const PageWords& words, const LearnerFacts& facts) {
    const auto points = totalFluentByDay(facts);
    const QString summary = chartSummary(words, points);
    // Without points the summary is the plain word for none, which fills the table's cell in place
    // of a drawing.
    if (points.empty()) {
        return summary;
    }
    int most = 0;
    for (const auto& point : points) {
        most = std::max(most, point.second);
    }
    return QStringLiteral(
               "<svg class=\"spark\" role=\"img\" aria-label=\"%1\" width=\"90\" height=\"30\" "
               "viewBox=\"-2 -2 94 34\"><title>%1</title>"
               "<line x1=\"0\" y1=\"30\" x2=\"90\" y2=\"30\" stroke=\"#888\"/>%2</svg>")
        .arg(summary, polyline(points, points.front().first, points.back().first, std::max(most, 1),
                               90, 30, lineLooks[0]));
}

// The chart of a learner's page: the fluent facts of each operation over the days.
QString progressChart(const PageWords& words, const LearnerFacts& facts) {
    const auto total = totalFluentByDay(facts);
    QString html = QStringLiteral("<h2>%1</h2>\n").arg(word(words.progress));
    if (total.empty()) {
        return html + QStringLiteral("<p>%1</p>\n").arg(word(words.none));
    }
    // Every operation's line is placed between these same two days, taken from the total, so that
    // a day lies at the same x on all of them, even for an operation first practised later.
    const std::int32_t firstDay = total.front().first;
    const std::int32_t lastDay = total.back().first;
    constexpr int width = 400;
    constexpr int height = 100;
    // The scale's top: the most facts any operation had fluent, in whole tens.
    int most = 0;
    for (std::size_t at = 0; at < arithmetic::operationCount; ++at) {
        for (const auto& [day, fluent] : facts.fluentByDay(static_cast<Operation>(at))) {
            most = std::max(most, fluent);
        }
    }
    most = std::max(10, (most + 9) / 10 * 10);
    QString lines;
    QString legend;
    for (std::size_t at = 0; at < arithmetic::operationCount; ++at) {
        const auto operation = static_cast<Operation>(at);
        const auto& byDay = facts.fluentByDay(operation);
        // An operation without entries gets neither a line nor a legend, and the byDay.rbegin()
        // below needs at least one entry.
        if (byDay.empty()) {
            continue;
        }
        const std::vector<std::pair<std::int32_t, int>> points(byDay.begin(), byDay.end());
        lines +=
            polyline(points, firstDay, lastDay, gridSide * gridSide, width, height, lineLooks[at]);
        legend += QStringLiteral("<span><svg width=\"24\" height=\"8\" aria-hidden=\"true\" "
                                 "style=\"display:inline\"><line x1=\"0\" y1=\"4\" x2=\"24\" "
                                 "y2=\"4\" stroke=\"%1\" stroke-width=\"2\" "
                                 "stroke-dasharray=\"%2\"/></svg> %3 (%4)</span>")
                      .arg(word(lineLooks[at].colour), word(lineLooks[at].dashes),
                           word(words.operations[at]))
                      .arg(byDay.rbegin()->second);
    }
    const QString summary = chartSummary(words, total);
    // The view box starts at -30, -6 and measures 440 by 126, so it runs to x 410 and y 120. That
    // leaves room on the left for the scale's numbers and below for the days, whose text stands at
    // y 116.
    html += QStringLiteral("<svg role=\"img\" aria-label=\"%1\" width=\"%2\" height=\"%3\" "
                           "viewBox=\"-30 -6 %2 %3\" style=\"max-width:100%\"><title>%1</title>")
                .arg(summary)
                .arg(width + 40)
                .arg(height + 26);
    // The axes, the scale's top and foot, and the first and last day.
    html += QStringLiteral("<line x1=\"0\" y1=\"%1\" x2=\"%2\" y2=\"%1\" stroke=\"#888\"/>"
                           "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"%1\" stroke=\"#888\"/>"
                           "<text x=\"-4\" y=\"4\" text-anchor=\"end\" font-size=\"10\">%3</text>"
                           "<text x=\"-4\" y=\"%1\" text-anchor=\"end\" font-size=\"10\">0</text>")
                .arg(height)
                .arg(width)
                .arg(most);
    // The last day's text ends at the right edge of the axis, while the first day's begins at the
    // left one, so neither runs out of the box.
    html += QStringLiteral("<text x=\"0\" y=\"%1\" font-size=\"10\">%3</text>"
                           "<text x=\"%2\" y=\"%1\" text-anchor=\"end\" font-size=\"10\">%4</text>")
                .arg(height + 16)
                .arg(width)
                .arg(dateText(firstDay), dateText(lastDay));
    html += lines + QStringLiteral("</svg>\n<p class=\"legend\">%1</p>\n").arg(legend);
    return html;
}

// What a screen reader says of a fact's cell and what hovering shows: "7 times 8: missed,
// 3 tries, last 4.2 seconds on 2026-03-14".
QString cellText(const PageWords& words, const captions::SpokenWords& spoken,
                 const arithmetic::Problem& fact, FactState state,
                 const LearnerFacts::Tries& tries) {
    // Plain text, not yet markup: factGrid() escapes the whole of it once.
    QString text = QStringLiteral("%1 %2 %3: %4")
                       .arg(fact.first)
                       .arg(word(spoken.signs[static_cast<std::size_t>(fact.operation)]))
                       .arg(fact.second)
                       .arg(word(words.states[static_cast<std::size_t>(state)]));
    // The last time and day mean something only after a try, so a fact never tried gets its state
    // alone. One try has words of its own, as languages form the plural differently.
    if (tries.tries > 0) {
        text += QStringLiteral(", ") +
                word(tries.tries == 1 ? words.oneTry : words.tries).arg(tries.tries) +
                QStringLiteral(", ") + word(words.lastTry).arg(tenthsText(tries.lastTenths)) +
                u' ' + word(words.onDay).arg(dateText(tries.lastDay));
    }
    return text;
}

// Draws all 100 places of one operation, row a and column b, with the state and the tries that
// LearnerFacts holds for each. The first row and column carry the digits, and the corner the
// operation's sign.
QString factGrid(const PageWords& words, const captions::SpokenWords& spoken,
                 const LearnerFacts& facts, Operation operation) {
    const auto at = static_cast<std::size_t>(operation);
    // For these two operations a row stands for the answer, for the others for the first number;
    // the caption says which, since the row's digit alone does not.
    const bool family = operation == Operation::Subtract || operation == Operation::Divide;
    QString html = QStringLiteral("<table class=\"grid\" data-operation=\"%1\">\n<caption>%2 "
                                  "<span class=\"legend\">(%3)</span></caption>\n<thead><tr><th "
                                  "scope=\"col\">%4</th>")
                       .arg(operationId(operation), word(words.operations[at]),
                            word(family ? words.rowsAnswer : words.rowsFirst),
                            escaped(operationSign(operation)));
    for (int b = 0; b < gridSide; ++b) {
        html += QStringLiteral("<th scope=\"col\">%1</th>").arg(b);
    }
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (int a = 0; a < gridSide; ++a) {
        html += QStringLiteral("<tr><th scope=\"row\">%1</th>").arg(a);
        for (int b = 0; b < gridSide; ++b) {
            const FactPlace place{a, b};
            const std::optional<arithmetic::Problem> fact = arithmetic::factAt(operation, place);
            // A place with no fact still gets an empty cell: without it the rest of the row would
            // move one column to the left.
            if (!fact) {
                html += QStringLiteral("<td class=\"s-none\"></td>");
                continue;
            }
            const FactState state = facts.stateAt(operation, place);
            const StateLook& look = stateLooks[static_cast<std::size_t>(state)];
            const QString text =
                escaped(cellText(words, spoken, *fact, state, facts.triesAt(operation, place)));
            // The symbol is for the eye and hidden from screen readers, which read the words in
            // the "sr" span instead; pageStyle shows the same span on hover. The text goes in by
            // one arg() call with the others, so nothing in it is read as a marker.
            html += QStringLiteral("<td class=\"s-%1\" data-state=\"%1\"><span "
                                   "class=\"sym\" aria-hidden=\"true\">%3</span><span "
                                   "class=\"sr\">%2</span></td>")
                        .arg(word(look.id), text, word(look.symbol));
        }
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</tbody>\n</table>\n");
}

QString stateKey(const PageWords& words, std::int64_t fluentTenths) {
    QString html = QStringLiteral("<h2>%1</h2>\n<ul class=\"key\">").arg(word(words.key));
    // The swatches take their class and symbol from stateLooks, as the grids' cells do, so the key
    // cannot differ from them.
    for (std::size_t state = 0; state < factStateCount; ++state) {
        html += QStringLiteral("<li><span class=\"swatch s-%1\" aria-hidden=\"true\">%2</span>%3"
                               "</li>")
                    .arg(word(stateLooks[state].id), word(stateLooks[state].symbol),
                         word(words.states[state]));
    }
    // The fluency time is given in whole seconds: 60 tenths read as 6, and a part of a second
    // would be dropped.
    return html +
           QStringLiteral("</ul>\n<p>%1</p>\n").arg(word(words.fluentMeans).arg(fluentTenths / 10));
}

QString otherProblems(const PageWords& words, const captions::SpokenWords& spoken,
                      const LearnerFacts& facts) {
    QString html = QStringLiteral("<h2>%1</h2>\n").arg(word(words.moreDigits));
    // A learner who met no such problems gets a sentence in place of a table with headings and no
    // rows.
    if (facts.otherProblems().empty()) {
        return html + QStringLiteral("<p>%1</p>\n").arg(word(words.noMoreDigits));
    }
    QString table =
        QStringLiteral("<table class=\"totals\">\n<thead><tr><th scope=\"col\">%1</th><th "
                       "scope=\"col\">%2</th><th scope=\"col\">%3</th><th scope=\"col\">%4"
                       "</th><th scope=\"col\">%5</th><th scope=\"col\">%6</th></tr></thead>"
                       "\n<tbody>\n")
            .arg(word(words.operation), word(spoken.digitsOf[0]), word(spoken.digitsOf[1]),
                 word(words.problems), word(words.right), word(words.percentRight));
    // One row for each operation and pair of digit counts, in the order the facts hold them. The
    // cells follow the order of the six headings above, so a column is added or moved in both.
    for (const auto& [shape, totals] : facts.otherProblems()) {
        table += QStringLiteral("<tr><th scope=\"row\">%1</th><td>%2</td><td>%3</td><td>%4</td>"
                                "<td>%5</td><td>%6</td></tr>\n")
                     .arg(word(words.operations[static_cast<std::size_t>(shape.operation)]))
                     .arg(shape.firstDigits)
                     .arg(shape.secondDigits)
                     .arg(totals.problems)
                     .arg(totals.right)
                     .arg(percentText(totals.right, totals.problems));
    }
    return html + scrolled(word(words.moreDigits), table + QStringLiteral("</tbody>\n</table>\n"));
}

// A learner's part of a page: on their own page and on the page that prints them all.
QString learnerSection(const PageWords& words, const captions::SpokenWords& spoken,
                       const Learner& learner, std::int64_t fluentTenths) {
    // The page's file name without its last five characters, the length of ".html", so the name
    // must be at least that long. The page to print holds every learner's section in one document,
    // so the ids stay unique there only while the page names are.
    const QString id = QString::fromLatin1(learner.page.chopped(5));
    QString html = QStringLiteral("<section class=\"page\" aria-labelledby=\"h-%1\">\n<h1 "
                                  "id=\"h-%1\">%2</h1>\n")
                       .arg(id, word(words.learnerTitle).arg(nameText(learner.name)));
    html += stateKey(words, fluentTenths) + QStringLiteral("<div class=\"grids\">\n");
    // One grid for each operation, practised or not, so that every learner's sheet has the same
    // layout; the class page, by contrast, leaves out what nobody practised.
    for (std::size_t at = 0; at < arithmetic::operationCount; ++at) {
        html += factGrid(words, spoken, *learner.facts, static_cast<Operation>(at));
    }
    html += QStringLiteral("</div>\n") + progressChart(words, *learner.facts) +
            otherProblems(words, spoken, *learner.facts);
    return html + QStringLiteral("</section>\n");
}

// The facts the class misses most: by how many learners miss each, then by its wrong tries.
struct MissedFact {
    Operation operation;
    FactPlace place;
    // How many learners have the fact in the missed state now; a learner who missed it once and
    // has since left that state is not counted.
    int learners = 0;
    std::int64_t wrong = 0;
};

// Gathers the missed facts of all learners by place, then puts those that most learners miss first
// and cuts the list. Empty when nobody misses a fact.
std::vector<MissedFact> mostMissed(const std::vector<Learner>& learners) {
    std::map<std::pair<int, int>, MissedFact> missed;
    for (const Learner& learner : learners) {
        for (std::size_t at = 0; at < arithmetic::operationCount; ++at) {
            const auto operation = static_cast<Operation>(at);
            for (int a = 0; a < gridSide; ++a) {
                for (int b = 0; b < gridSide; ++b) {
                    const FactPlace place{a, b};
                    if (learner.facts->stateAt(operation, place) != FactState::Missed) {
                        continue;
                    }
                    // The key is the operation and the place as one number: row 7, column 8 gives
                    // 78. try_emplace() makes an entry with zero counts at the first learner who
                    // misses the fact and returns the same entry for the later ones, so the counts
                    // add up.
                    MissedFact& fact =
                        missed
                            .try_emplace({int(at), a * gridSide + b}, MissedFact{operation, place})
                            .first->second;
                    ++fact.learners;
                    fact.wrong += learner.facts->triesAt(operation, place).wrong;
                }
            }
        }
    }
    std::vector<MissedFact> listed;
    for (const auto& entry : missed) {
        listed.push_back(entry.second);
    }
    // The comparison is "greater", for a falling order: 3 learners with 5 wrong tries come before
    // 3 with 4, and those before 2 with 9. Facts equal in both keep the map's order, by operation,
    // row and column, so the same records give the same page.
    std::ranges::stable_sort(listed, [](const MissedFact& x, const MissedFact& y) {
        return std::pair(x.learners, x.wrong) > std::pair(y.learners, y.wrong);
    });
    // Cut only after sorting, so that the facts dropped are the least missed ones.
    if (listed.size() > mostMissedListed) {
        listed.resize(mostMissedListed);
    }
    return listed;
}

QString mostMissedTable(const PageWords& words, const captions::SpokenWords& spoken,
                        const std::vector<Learner>& learners) {
    QString html = QStringLiteral("<h2>%1</h2>\n").arg(word(words.mostMissed));
    const std::vector<MissedFact> listed = mostMissed(learners);
    if (listed.empty()) {
        return html + QStringLiteral("<p>%1</p>\n").arg(word(words.noneMissed));
    }
    html += QStringLiteral("<table class=\"totals\">\n<thead><tr><th scope=\"col\">%1</th><th "
                           "scope=\"col\">%2</th><th scope=\"col\">%3</th></tr></thead>\n<tbody>\n")
                .arg(word(words.fact), word(words.learnersMissing), word(words.wrongTries));
    for (const MissedFact& fact : listed) {
        // Read without a test, which relies on a fact listed as missed being at a place where
        // factAt() has one.
        const arithmetic::Problem problem = *arithmetic::factAt(fact.operation, fact.place);
        // The problem is written twice: with its printed sign for the eye, and with the sign's
        // spoken word for screen readers. The numbers' markers %1 and %3 serve both.
        html += QStringLiteral("<tr><th scope=\"row\"><span aria-hidden=\"true\">%1 %2 %3</span>"
                               "<span class=\"sr\">%1 %4 %3</span></th><td>%5</td><td>%6</td>"
                               "</tr>\n")
                    .arg(problem.first)
                    .arg(escaped(operationSign(fact.operation)))
                    .arg(problem.second)
                    .arg(word(spoken.signs[static_cast<std::size_t>(fact.operation)]))
                    .arg(fact.learners)
                    .arg(fact.wrong);
    }
    return html + QStringLiteral("</tbody>\n</table>\n");
}

// Whoever has the smallest share right first; then by name, as the summary lists them.
void sortByNeed(std::vector<const Learner*>& order) {
    // The sort is stable, so learners with equal shares stay in the order they came in.
    std::ranges::stable_sort(order, [](const Learner* x, const Learner* y) {
        const auto share = [](const Learner* learner) {
            // At least 1 below the line: a learner without problems gets a share of 0 and comes
            // first, where 0 / 0 would give a NaN, which has no place in an ordering. 1 right of 2
            // is 0.5 and comes before 3 of 4, 0.75.
            return static_cast<long double>(learner->right) /
                   static_cast<long double>(std::max<std::int64_t>(learner->problems, 1));
        };
        return share(x) < share(y);
    });
}

// Builds the whole class page in memory: the table of learners, those with the smallest share
// right at the top, then the facts missed most. Each learner's name links to the page
// teacherPages() writes for them, so the page names must be settled before this is called.
QString classPage(const PageWords& words, const captions::SpokenWords& spoken,
                  const std::vector<Learner>& learners, captions::Language language) {
    // An operation gets its columns if at least one learner has figures for it. The heading and
    // the rows below test the same array; if only one of them did, the cells would no longer stand
    // under their headings.
    std::array<bool, arithmetic::operationCount> practised{};
    for (const Learner& learner : learners) {
        for (std::size_t at = 0; at < arithmetic::operationCount; ++at) {
            practised[at] = practised[at] || learner.figures[at].has_value();
        }
    }
    QString html = QStringLiteral("<h1>%1</h1>\n<nav class=\"screen\"><a href=\"%2\">%3</a>"
                                  "</nav>\n<p>%4</p>\n")
                       .arg(word(words.classTitle), QLatin1StringView(printPageName),
                            word(words.printAll), word(words.sortedBy));
    QString table = QStringLiteral("<table class=\"summary\">\n<thead>\n<tr><th "
                                   "scope=\"col\" rowspan=\"2\">%1</th>")
                        .arg(word(words.learner));
    // The second heading row, gathered beside the first: each operation spans three columns above
    // and names them here. With two operations practised a row has 1 + 2 * 3 + 3 = 10 cells.
    QString second;
    for (std::size_t at = 0; at < arithmetic::operationCount; ++at) {
        if (!practised[at]) {
            continue;
        }
        table += QStringLiteral("<th scope=\"colgroup\" colspan=\"3\">%1</th>")
                     .arg(word(words.operations[at]));
        second +=
            QStringLiteral("<th scope=\"col\">%1</th><th scope=\"col\">%2</th><th "
                           "scope=\"col\">%3</th>")
                .arg(word(words.fluentFacts), word(words.percentRight), word(words.medianSeconds));
    }
    table += QStringLiteral("<th scope=\"col\" rowspan=\"2\">%1</th><th scope=\"col\" "
                            "rowspan=\"2\">%2</th><th scope=\"col\" rowspan=\"2\">%3</th></tr>\n"
                            "<tr>%4</tr>\n</thead>\n<tbody>\n")
                 .arg(word(words.daysPractised), word(words.lastDay), word(words.progress), second);
    // Pointers are sorted in place of the learners, whose own order the pages and the page to
    // print still follow.
    std::vector<const Learner*> order;
    for (const Learner& learner : learners) {
        order.push_back(&learner);
    }
    sortByNeed(order);
    for (const Learner* learner : order) {
        table += QStringLiteral("<tr><th scope=\"row\" class=\"name\"><a href=\"%1\">%2</a></th>")
                     .arg(QString::fromLatin1(learner->page), nameText(learner->name));
        for (std::size_t at = 0; at < arithmetic::operationCount; ++at) {
            if (!practised[at]) {
                continue;
            }
            const std::optional<Figures>& figures = learner->figures[at];
            // Others practised this operation but this learner did not: three dashes keep the row
            // as long as the heading.
            if (!figures) {
                table += QStringLiteral("<td>\u2013</td><td>\u2013</td><td>\u2013</td>");
                continue;
            }
            const auto operation = static_cast<Operation>(at);
            // The fluent facts stand beside how many facts the operation has, while the percentage
            // and the median come from the summary and cover its problems, so the cells need not
            // move together.
            table += QStringLiteral("<td>%1 / %2</td><td>%3</td><td>%4</td>")
                         .arg(learner->facts->fluentFacts(operation))
                         .arg(arithmetic::factsOf(operation).size())
                         .arg(percentText(figures->right, figures->problems),
                              tenthsText(figures->medianTenths));
        }
        const auto& days = learner->facts->days();
        // The last day is the greatest of the learner's days; without a day the cell stays empty,
        // as there is nothing for rbegin() to read.
        table += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td></tr>\n")
                     .arg(days.size())
                     .arg(days.empty() ? QString() : dateText(*days.rbegin()),
                          smallChart(words, *learner->facts));
    }
    html += scrolled(word(words.classTitle), table + QStringLiteral("</tbody>\n</table>\n")) +
            mostMissedTable(words, spoken, learners);
    const Document document = documentOf(word(words.classTitle), language);
    return document.head + html + document.tail;
}

} // namespace

// Writes the class page first, then each learner's own page, and beside them, piece by piece, the
// one page that prints them all. The first write the sink refuses ends the work with false, and
// nothing more is written. Without learners the class page has no rows, and the page to print only
// its beginning and end.
bool teacherPages(const Summary& summary, const ClassFacts& facts, captions::Language language,
                  PageSink& sink, int threads) {
    const PageWords& words = pageWordsOf(language);
    const captions::SpokenWords& spoken =
        captions::spokenWordsTable[static_cast<std::size_t>(language)];
    std::vector<Learner> learners;
    std::vector<QString> names;
    std::map<QString, std::size_t> indexOf;
    for (const auto& [name, learnerFacts] : facts.learners()) {
        // The index is taken before push_back(), when the size is still the place the learner is
        // about to get.
        indexOf[name] = learners.size();
        learners.push_back({name, {}, &learnerFacts, {}, 0, 0});
        names.push_back(name);
    }
    // All the names are given together and in the learners' order, since the page names are
    // matched to the learners by position in the loop below.
    const std::vector<QByteArray> pageNames = learnerPageNames(names);
    for (std::size_t at = 0; at < learners.size(); ++at) {
        learners[at].page = pageNames[at];
    }
    for (const ReportRow& row : summary.rows()) {
        const auto found = indexOf.find(row.learner);
        // A learner the summary has but the facts do not has no page to show the figures on, so
        // the row is passed over.
        if (found == indexOf.end()) {
            continue;
        }
        Learner& learner = learners[found->second];
        learner.figures[static_cast<std::size_t>(row.operation)] =
            Figures{row.problems, row.right, row.medianTenths};
        // The sums grow with each row while the figures are set by it, so a learner's totals cover
        // all their operations.
        learner.problems += row.problems;
        learner.right += row.right;
    }

    // The flag is true with the last piece of a page: this one is whole in a single piece.
    if (!sink.write(classPageName, classPage(words, spoken, learners, language).toUtf8(), true)) {
        return false;
    }
    // The way back to the class, on the screen only.
    const QString back = QStringLiteral("<nav class=\"screen\"><a href=\"%1\">%2</a></nav>\n")
                             .arg(QLatin1StringView(classPageName), word(words.backToClass));
    const Document everyone = documentOf(word(words.printAll), language);
    // False, as the learners' sections are still to come. The sink thus has this page open while
    // the learners' pages are written in between.
    if (!sink.write(printPageName, (everyone.head + back).toUtf8(), false)) {
        return false;
    }
    // A learner's page and their part of the page to print, made beside the others' on as many
    // threads as asked, a few learners at a time, and written in the order of the names.
    struct Made {
        QByteArray section;
        QByteArray page;
    };
    // Runs on several threads at once. It only reads what it captures and returns a value of its
    // own, and it must stay so: a change to shared data here would need a lock.
    const auto make = [&](const Learner& learner) {
        Made made;
        made.section = learnerSection(words, spoken, learner, facts.fluentTenths()).toUtf8();
        const Document own =
            documentOf(word(words.learnerTitle).arg(nameText(learner.name)), language);
        // The section's bytes are made once and serve both pages. The link back is added here and
        // not in the section, or the page to print would repeat it before every learner.
        made.page = (own.head + back).toUtf8() + made.section + own.tail.toUtf8();
        return made;
    };
    // Zero or a negative number of threads counts as one.
    const std::size_t together = static_cast<std::size_t>(std::max(threads, 1));
    // The slots of one round. With 4 threads there are 16, so 40 learners take rounds of 16, 16
    // and 8, and no more than one round of finished pages is held in memory, however large the
    // class.
    std::vector<Made> made(together * learnersPerThread);
    for (std::size_t first = 0; first < learners.size(); first += made.size()) {
        const std::size_t count = std::min(made.size(), learners.size() - first);
        std::atomic<std::size_t> next = 0;
        const auto work = [&] {
            // next++ hands each number to one thread only, so no two threads write to the same
            // slot and no lock is needed. A thread that finishes a short page simply takes the
            // next number, and one that draws a number past the end stops.
            for (std::size_t at = next++; at < count; at = next++) {
                made[at] = make(learners[first + at]);
            }
        };
        {
            // A jthread joins when it is destroyed, so the end of this block waits for all the
            // helpers. Only then are the slots complete and read, and next and work, which the
            // helpers use by reference, are still alive until then.
            std::vector<std::jthread> helpers;
            // Counts from 1, as this thread works too: 4 threads mean 3 helpers. A round of 2
            // learners starts only 1, since more would find nothing to do.
            for (std::size_t helper = 1; helper < std::min(together, count); ++helper) {
                helpers.emplace_back(work);
            }
            work();
        }
        for (std::size_t at = 0; at < count; ++at) {
            // Written by this thread alone and by position, so the order does not depend on which
            // thread finished first, and the sink is never called from two threads.
            if (!sink.write(learners[first + at].page, made[at].page, true) ||
                !sink.write(printPageName, made[at].section, false)) {
                return false;
            }
            // Frees the bytes as soon as they are written, so that they do not stay in memory
            // while the next round is made.
            made[at] = Made{};
        }
    }
    // The end of the page to print, with the flag that closes it; it is reached only when every
    // write before it succeeded.
    return sink.write(printPageName, everyone.tail.toUtf8(), true);
}

} // namespace lab

/*
 * Holds the state behind the review and offers it to Qt as properties and list models. A new
 * catalogue, theme colour or calculation input runs rebuild, which recomputes the stored texts,
 * refills the child models and then emits changed. An open trace is remembered by its nutrient
 * alone, so a rebuild renews it from the new result or closes it when its total is gone. Loading,
 * error and servings texts skip the rebuild, as at most the servings chip depends on them.
 */
#include "app/ui/widgets/nutrition/review/nutritionreviewmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/followcatalogue.h"
#include "app/theme/qtcolor.h"

namespace bw {

using namespace Qt::StringLiterals;
using namespace nutrition;

namespace {

// These names are what a view receives under the statusIcon role, so changing one changes what its
// bindings have to match.
QString iconName(RowIcon icon)
{
    switch (icon) {
    case RowIcon::Pencil:
        return u"pencil"_s;
    case RowIcon::Cancel:
        return u"cancel"_s;
    case RowIcon::Error:
        return u"error"_s;
    case RowIcon::Check:
        return u"check"_s;
    case RowIcon::Question:
        return u"question"_s;
    }
    return {};
}

} // namespace

// Strips the facts to the plain form factRows takes, then joins the nutrient and the partial mark
// back on.
void NutritionReviewFactsModel::setRows(const QList<ReviewFact> &facts)
{
    QList<NutritionFact> plain;
    plain.reserve(facts.size());
    for (const ReviewFact &fact : facts) {
        plain.append(fact.fact);
    }
    // The card shows each share of the daily value, never a bar.
    const QList<FactRow> shown = factRows(plain, true, false, {}, {});
    QList<Row> rows;
    rows.reserve(facts.size());
    for (qsizetype index = 0; index < facts.size(); ++index) {
        // Joined by index, so factRows has to return one row for each fact, in the same order.
        rows.append({ facts.at(index).nutrient, shown.at(index), facts.at(index).partial });
    }
    // A nutrient appears at most once on the card, so its number is enough to identify a row
    // between updates.
    publishCounted(m_rows, rows, [](const Row &row) { return int(row.nutrient); });
}

int NutritionReviewFactsModel::rowCount(const QModelIndex &parent) const
{
    // Qt asks for the children of a valid parent too; a flat list has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NutritionReviewFactsModel::data(const QModelIndex &index, int role) const
{
    const Row *shown = rowAt(m_rows, index);
    // An index without a row gets an invalid QVariant instead of a read past the list.
    if (!shown) {
        return {};
    }
    switch (role) {
    case NutrientRole:
        // Given as an int, the form in which openTrace takes the nutrient.
        return int(shown->nutrient);
    case LabelRole:
        return shown->row.label;
    case AmountRole:
        return shown->row.amount;
    case PercentRole:
        return shown->row.percent;
    case IndentedRole:
        return shown->row.indented;
    case DividerRole:
        return shown->row.divider;
    case EmphasizedRole:
        return shown->row.emphasized;
    case PartialRole:
        return shown->partial;
    default:
        return {};
    }
}

// QML delegates read the roles by these names. A new role needs an entry here as well as a case in
// data.
QHash<int, QByteArray> NutritionReviewFactsModel::roleNames() const
{
    return {
        { NutrientRole, "nutrient" },
        { LabelRole, "label" },
        { AmountRole, "amount" },
        { PercentRole, "percent" },
        { IndentedRole, "indented" },
        { DividerRole, "divider" },
        { EmphasizedRole, "emphasized" },
        { PartialRole, "partial" },
    };
}

// A row carries its finished colour beside the breakdown data, so a change of palette reaches the
// view only when new rows are set. The ingredient key identifies the row between updates.
void NutritionBreakdownModel::setRows(const QList<Row> &rows)
{
    publish(m_rows, rows, [](const Row &each) { return each.row.key; });
}

int NutritionBreakdownModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NutritionBreakdownModel::data(const QModelIndex &index, int role) const
{
    const Row *shown = rowAt(m_rows, index);
    if (!shown) {
        return {};
    }
    const BreakdownRow &row = shown->row;
    switch (role) {
    case PositionRole:
        return int(row.position);
    case IconRole:
        return iconName(row.icon);
    case ColorRole:
        return shown->color;
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case CaloriesRole:
        return row.calories;
    case LinkedRecipeRole:
        return row.isLinkedRecipe;
    default:
        return {};
    }
}

QHash<int, QByteArray> NutritionBreakdownModel::roleNames() const
{
    return {
        { PositionRole, "position" },
        { IconRole, "statusIcon" },
        { ColorRole, "toneColor" },
        { TitleRole, "title" },
        { SubtitleRole, "subtitle" },
        { CaloriesRole, "calories" },
        { LinkedRecipeRole, "linkedRecipe" },
    };
}

void NutritionTraceModel::setTrace(const std::optional<NutrientTrace> &trace)
{
    // Has to be worked out before m_header is overwritten. The first test also guards the others:
    // once it has failed, a given trace means that m_header holds a value and may be dereferenced.
    const bool headerChanged = trace.has_value() != m_header.has_value()
        || (trace
            && (trace->nutrient != m_header->nutrient || trace->label != m_header->label || trace->totalText != m_header->totalText
                || trace->partial != m_header->partial || trace->partialNote != m_header->partialNote));
    if (trace) {
        // The lines are left empty in the header because m_lines holds them; there is then only
        // one copy to keep current.
        m_header = NutrientTrace { trace->nutrient, trace->label, trace->totalText, trace->partial, trace->partialNote, {} };
    } else {
        m_header.reset();
    }
    // Without a trace an empty list is published, which removes the lines of the one just closed.
    publish(m_lines, trace ? trace->lines : QList<TraceLine> {}, [](const TraceLine &line) { return line.key; });
    // Emitted after header and lines are both in place, so a listener reads matching values. A
    // change in the lines alone goes through publish and does not emit it.
    if (headerChanged) {
        Q_EMIT changed();
    }
}

bool NutritionTraceModel::isOpen() const
{
    return m_header.has_value();
}

int NutritionTraceModel::nutrient() const
{
    // -1 stands for no open trace; openTrace ignores that number when it is passed back.
    return m_header ? int(m_header->nutrient) : -1;
}

QString NutritionTraceModel::label() const
{
    return m_header ? m_header->label : QString();
}

QString NutritionTraceModel::totalText() const
{
    return m_header ? m_header->totalText : QString();
}

bool NutritionTraceModel::isPartial() const
{
    return m_header && m_header->partial;
}

QString NutritionTraceModel::partialNote() const
{
    return m_header ? m_header->partialNote : QString();
}

int NutritionTraceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant NutritionTraceModel::data(const QModelIndex &index, int role) const
{
    const TraceLine *line = rowAt(m_lines, index);
    if (!line) {
        return {};
    }
    switch (role) {
    case RowTextRole:
        return line->rowText;
    case SourceRole:
        return line->source;
    case GramsRole:
        return line->grams;
    case WeighingRole:
        return line->weighing;
    case AmountTextRole:
        return line->amountText;
    case CountedRole:
        return line->counted;
    case LacksValueRole:
        return line->lacksValue;
    default:
        return {};
    }
}

QHash<int, QByteArray> NutritionTraceModel::roleNames() const
{
    return {
        { RowTextRole, "rowText" },
        { SourceRole, "source" },
        { GramsRole, "grams" },
        { WeighingRole, "weighing" },
        { AmountTextRole, "amountText" },
        { CountedRole, "counted" },
        { LacksValueRole, "lacksValue" },
    };
}

// The four child models have this object as parent, which deletes them with it. Later updates
// refill them instead of replacing them, so a view can stay bound to the same pointers.
NutritionReviewModel::NutritionReviewModel(QObject *parent)
    : QObject(parent)
    , m_mainFacts(new NutritionReviewFactsModel(this))
    , m_moreFacts(new NutritionReviewFactsModel(this))
    , m_breakdown(new NutritionBreakdownModel(this))
    , m_trace(new NutritionTraceModel(this))
{
}

NutritionReviewModel::~NutritionReviewModel() = default;

Catalogue *NutritionReviewModel::catalogue() const
{
    return m_catalogue;
}

void NutritionReviewModel::setCatalogue(Catalogue *catalogue)
{
    // The texts are stored ready-made in one language, so rebuild is handed over here as the
    // function to run for the catalogue.
    followCatalogue(m_catalogue, catalogue, this, &NutritionReviewModel::rebuild);
}

bool NutritionReviewModel::isDark() const
{
    return m_dark;
}

void NutritionReviewModel::setDark(bool dark)
{
    if (dark != m_dark) {
        m_dark = dark;
        // The breakdown rows store colours already resolved for the theme, so emitting changed
        // alone would leave them in the old ones. The colour setters below rebuild for the same
        // reason.
        rebuild();
    }
}

QColor NutritionReviewModel::primaryColor() const
{
    return m_primary;
}

void NutritionReviewModel::setPrimaryColor(const QColor &color)
{
    if (color != m_primary) {
        m_primary = color;
        rebuild();
    }
}

QColor NutritionReviewModel::secondaryColor() const
{
    return m_secondary;
}

void NutritionReviewModel::setSecondaryColor(const QColor &color)
{
    if (color != m_secondary) {
        m_secondary = color;
        rebuild();
    }
}

QColor NutritionReviewModel::tertiaryColor() const
{
    return m_tertiary;
}

// An invalid colour means that the theme has no tertiary one; colorOf then passes none on.
void NutritionReviewModel::setTertiaryColor(const QColor &color)
{
    if (color != m_tertiary) {
        m_tertiary = color;
        rebuild();
    }
}

bool NutritionReviewModel::isLoading() const
{
    return m_loading;
}

void NutritionReviewModel::setLoading(bool loading)
{
    if (loading != m_loading) {
        m_loading = loading;
        // No rebuild is needed, because view reads the flag each time it is asked.
        Q_EMIT changed();
    }
}

QString NutritionReviewModel::errorText() const
{
    return m_errorText;
}

void NutritionReviewModel::setErrorText(const QString &text)
{
    if (text != m_errorText) {
        m_errorText = text;
        Q_EMIT changed();
    }
}

QString NutritionReviewModel::servingsText() const
{
    return m_servingsText;
}

void NutritionReviewModel::setServingsText(const QString &text)
{
    if (text != m_servingsText) {
        m_servingsText = text;
        // The chip is the only thing derived from this text. The namespace has to be written out,
        // since the member function of the same name would otherwise be found first.
        m_servingsChip = nutrition::servingsChip(text, texts());
        Q_EMIT changed();
    }
}

// Does not compare with the previous input, so each call recomputes everything, including an open
// trace.
void NutritionReviewModel::setInput(const NutritionReviewInput &input)
{
    m_input = input;
    rebuild();
}

// The order sets the precedence: loading hides an error, and an error hides a review that is
// already there.
QString NutritionReviewModel::view() const
{
    if (m_loading) {
        return u"loading"_s;
    }
    if (!m_errorText.isEmpty()) {
        return u"error"_s;
    }
    return m_input ? u"review"_s : u"none"_s;
}

double NutritionReviewModel::matchFraction() const
{
    return m_summary.fraction;
}

QString NutritionReviewModel::matchPercentText() const
{
    return QString::number(m_summary.percent) + u'%';
}

// Resolved at each read from the current theme colours, unlike the breakdown rows, which keep
// theirs.
QColor NutritionReviewModel::matchColor() const
{
    return colorOf(m_summary.tone);
}

QString NutritionReviewModel::matchedText() const
{
    return m_matchedText;
}

QString NutritionReviewModel::editedText() const
{
    return m_editedText;
}

QStringList NutritionReviewModel::warnings() const
{
    return m_warnings;
}

QColor NutritionReviewModel::warningColor() const
{
    return colorOf(ReviewTone::Orange);
}

QString NutritionReviewModel::servingsChip() const
{
    return m_servingsChip;
}

NutritionReviewFactsModel *NutritionReviewModel::mainFacts() const
{
    return m_mainFacts;
}

NutritionReviewFactsModel *NutritionReviewModel::moreFacts() const
{
    return m_moreFacts;
}

QString NutritionReviewModel::moreLabel() const
{
    return m_moreLabel;
}

NutritionBreakdownModel *NutritionReviewModel::breakdown() const
{
    return m_breakdown;
}

NutritionTraceModel *NutritionReviewModel::trace() const
{
    return m_trace;
}

void NutritionReviewModel::openTrace(int nutrient)
{
    // The range is tested before the number is cast to the enum. A refused number leaves a trace
    // that is already open as it is.
    if (nutrient < 0 || nutrient >= NutritionData::nutrientCount || !isReviewNutrient(NutritionData::Nutrient(nutrient))) {
        return;
    }
    m_traced = NutritionData::Nutrient(nutrient);
    // When the result has no total for this nutrient, retrace drops the choice again, which also
    // closes a trace that was open before.
    retrace();
}

void NutritionReviewModel::closeTrace()
{
    m_traced.reset();
    retrace();
}

// Falls back to the unconnected catalogue's texts, so callers get a usable reference before a
// catalogue is set.
const AppLocalizations &NutritionReviewModel::texts() const
{
    return m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
}

QColor NutritionReviewModel::colorOf(ReviewTone tone) const
{
    const ReviewPalette palette { .dark = m_dark,
        .primary = argbOf(m_primary),
        .secondary = argbOf(m_secondary),
        .tertiary = m_tertiary.isValid() ? std::optional(argbOf(m_tertiary)) : std::nullopt };
    return toQColor(toneColor(tone, palette));
}

// Recomputes everything that depends on the result, the language or the theme. Child models and
// trace are brought up to date before changed is emitted, so a listener does not meet old rows
// beside new texts.
void NutritionReviewModel::rebuild()
{
    const AppLocalizations &catalogue = texts();
    // Stands in until the first input arrives. It is static because the references below must
    // point to an object that outlives the expression they are taken from.
    static const NutritionReviewInput none;
    const NutritionCalculationResult &result = (m_input ? *m_input : none).result;
    const EditedRows &edited = (m_input ? *m_input : none).editedRows;

    m_summary = matchSummary(result);
    m_matchedText = catalogue.nutritionMatchedCount(int(m_summary.matched), int(m_summary.total));
    m_editedText = editedCountText(edited.size());
    m_warnings = validationWarnings(result.total);
    const ReviewFacts facts = reviewFacts(result, catalogue);
    m_mainFacts->setRows(facts.main);
    m_moreFacts->setRows(facts.more);
    // Written with its namespace because the member function moreLabel hides the free one in this
    // scope.
    m_moreLabel = nutrition::moreLabel(catalogue);
    m_servingsChip = nutrition::servingsChip(m_servingsText, catalogue);

    const QList<BreakdownRow> rows = breakdownRows(result, edited, catalogue);
    QList<NutritionBreakdownModel::Row> shown;
    shown.reserve(rows.size());
    for (const BreakdownRow &row : rows) {
        // The tone becomes a colour here, as the breakdown model knows nothing of the palette.
        shown.append({ row, colorOf(row.tone) });
    }
    m_breakdown->setRows(shown);
    retrace();
    Q_EMIT changed();
}

// Brings the trace model in line with m_traced. Opening, closing and rebuilding all come through
// here, so an open trace follows a new result or language.
void NutritionReviewModel::retrace()
{
    // After this test a set m_traced also means that m_input is set, which the dereference in the
    // last line relies on.
    if (m_traced && (!m_input || !m_input->result.total.value(*m_traced))) {
        // The total the trace was opened on is gone with the new result.
        m_traced.reset();
    }
    m_trace->setTrace(m_traced ? std::optional(nutrientTrace(m_input->result, *m_traced, texts())) : std::nullopt);
}

} // namespace bw

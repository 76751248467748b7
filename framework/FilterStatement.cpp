/*
 * Turns filter rows into the lines of an SQL WHERE clause and a map of parameter values. Each
 * row's column and operator are checked first, then the column's type decides how the typed text
 * is converted before it is bound. A row that fails these checks stops the whole build with an
 * exception, so the caller never receives half a filter. Lines and parameters belong together,
 * since the numbered names in the text are the keys of the map.
 */
#include "FilterStatement.h"

#include "DbError.h"
#include "Formats.h"
#include "StatementMarkers.h"

#include <QCoreApplication>

namespace tulka {

// The same list validates the operators in buildFilterConditions, so a word added here also needs
// its comparison there.
const QStringList& filterOperators()
{
    static const QStringList words{
        QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"),      QStringLiteral("DIFERENTE"),
        QStringLiteral("ENTRE"),    QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),
        QStringLiteral("INICIADO"), QStringLiteral("MAIOR"),       QStringLiteral("MAIOR IGUAL"),
        QStringLiteral("MENOR"),    QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
    return words;
}

namespace {

enum class ValueClass
{
    Text,
    Date,
    Number
};

ValueClass classOf(FieldType t)
{
    switch (t) {
    case FieldType::Text:
    case FieldType::Memo:
        return ValueClass::Text;
    case FieldType::Date:
    case FieldType::DateTime:
        return ValueClass::Date;
    // Whatever is neither text nor date is treated as a number, including a type added to
    // FieldType later.
    default:
        return ValueClass::Number;
    }
}

QVariant typed(const QString& value, ValueClass c)
{
    switch (c) {
    case ValueClass::Text:
        return value;
    case ValueClass::Date: {
        const QDateTime d = parsePlantDateTime(value);
        // Two slashes are required besides a valid parse, so a short date such as 5/3 is refused
        // whatever the parser makes of it.
        if (!d.isValid() || value.count(u'/') != 2)
            throw InvalidFilterDate();
        return d;
    }
    case ValueClass::Number: {
        bool ok = false;
        const double d = parsePlantNumber(value, &ok);
        // Not a number: sent as typed, so the server refuses it in the trial run.
        return ok ? QVariant(d) : QVariant(value);
    }
    }
    return value;
}

QString stripQuotes(QString v)
{
    // Peels matching pairs from the outside in and trims after each, so "'A'" becomes 'A' and then
    // A. The size test keeps a lone quote, which both starts and ends with itself, from counting
    // as a pair.
    v = v.trimmed();
    while (v.size() >= 2 &&
           ((v.startsWith(u'\'') && v.endsWith(u'\'')) || (v.startsWith(u'"') && v.endsWith(u'"'))))
        v = v.mid(1, v.size() - 2).trimmed();
    return v;
}

} // namespace

FilterConditions buildFilterConditions(const QList<FilterCriterion>& criteria,
                                       const QHash<QString, FieldType>& columnTypes)
{
    FilterConditions out;
    int n = 0;
    // The counter runs across all criteria, so names never collide. The first value appears as
    // :FILTRO_1 in the text and under FILTRO_1, without the colon, in the map.
    auto bind = [&](const QVariant& v) {
        const QString name = QStringLiteral("FILTRO_%1").arg(++n);
        out.parameters.insert(name, v);
        return u':' + name;
    };
    for (qsizetype i = 0; i < criteria.size(); ++i) {
        const FilterCriterion& c = criteria[i];
        const QString campo = c.campo.trimmed();
        // An exact title wins; only without one is the column sought regardless of case.
        auto type = columnTypes.constFind(campo);
        if (type == columnTypes.constEnd()) {
            // Only the list's own columns may be named.
            for (auto it = columnTypes.constBegin(); it != columnTypes.constEnd(); ++it)
                if (it.key().compare(campo, Qt::CaseInsensitive) == 0)
                    type = it;
            if (type == columnTypes.constEnd())
                throw Refusal(QCoreApplication::translate("tulka::TF_FiltroGlobal2",
                                                          "Coluna desconhecida no filtro: %1")
                                  .arg(campo));
        }
        const QString word = c.operador.trimmed().toUpper();
        if (!filterOperators().contains(word))
            throw Refusal(
                QCoreApplication::translate("tulka::TF_FiltroGlobal2", "Operador desconhecido no filtro: %1")
                    .arg(c.operador));
        const ValueClass vc = classOf(type.value());
        const QString v1 = c.valor1.trimmed(), v2 = c.valor2.trimmed();
        // Quotes the list's own spelling of the title, not the one typed in the criterion.
        QString column = quoteIdentifier(type.key());
        QString comparison;
        // Binds nothing, so both values are ignored and no parameter number is used up.
        if (word == QLatin1String("NULO")) {
            comparison = QStringLiteral("IS NULL");
        } else if (word == QLatin1String("INICIADO") || word == QLatin1String("FINALIZADO") ||
                   word == QLatin1String("CONTENDO")) {
            // For the value 12, INICIADO gives 12%, FINALIZADO %12 and CONTENDO %12%.
            const QString pattern = word == QLatin1String("INICIADO")     ? v1 + u'%'
                                    : word == QLatin1String("FINALIZADO") ? u'%' + v1
                                                                          : u'%' + v1 + u'%';
            // A pattern compares text; other columns are compared by their text, as the
            // ERP's database converted them implicitly.
            if (vc != ValueClass::Text)
                column += QStringLiteral("::text");
            comparison = QStringLiteral("LIKE ") + bind(pattern);
        } else if (word == QLatin1String("ENTRE")) {
            // Bound in its own statement because the operands of a chain of + have no promised
            // order of evaluation; this way the lower limit takes the lower number.
            const QString a = bind(typed(v1, vc));
            comparison = QStringLiteral("BETWEEN ") + a + QStringLiteral(" AND ") + bind(typed(v2, vc));
        } else if (word == QLatin1String("DENTRO")) {
            // On a number column, 10, '20' becomes IN (:FILTRO_1, :FILTRO_2) with 10 and 20 bound.
            // Splitting an empty value still yields one item, so the parentheses are never empty.
            QStringList items;
            for (const QString& item : v1.split(u','))
                items << bind(typed(stripQuotes(item), vc));
            comparison = QStringLiteral("IN (") + items.join(QStringLiteral(", ")) + u')';
        } else {
            static const QHash<QString, QString> ops{{QStringLiteral("IGUAL"), QStringLiteral("=")},
                                                     {QStringLiteral("MAIOR"), QStringLiteral(">")},
                                                     {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
                                                     {QStringLiteral("MENOR"), QStringLiteral("<")},
                                                     {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},
                                                     {QStringLiteral("DIFERENTE"), QStringLiteral("<>")}};
            // An unknown word would yield an empty operator here; the check against
            // filterOperators() leaves only the six words of this table.
            comparison = ops.value(word) + u' ' + bind(typed(v1, vc));
        }
        // Added along with the first criterion, so an empty list of criteria returns no lines
        // rather than a bare WHERE.
        if (i == 0)
            out.lines << whereMarker << QStringLiteral("WHERE ");
        // The first row's connector is ignored; after that only OU gives OR, and a blank or any
        // other word gives AND.
        const QString connector =
            i == 0 ? QString()
                   : (c.conector.trimmed().toUpper() == QLatin1String("OU") ? QStringLiteral("OR")
                                                                            : QStringLiteral("AND"));
        out.lines << connector + QStringLiteral("  ") + column + u' ' + comparison;
    }
    return out;
}

} // namespace tulka

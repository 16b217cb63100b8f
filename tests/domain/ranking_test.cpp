#include "domain/relatorios/calculadora_ranking.h"
#include "impressao.h"

#include <gtest/gtest.h>

using namespace vallora;
using namespace std::chrono_literals;

namespace {

const Instante inicio = Instante::utc(QDate(2026, 1, 1));
const Instante fim = Instante::utc(QDate(2026, 1, 8));

Instante dia(int d, int h = 12) {
    return Instante::utc(QDate(2026, 1, d), QTime(h, 0));
}

RegistroRanking entrada(const QString& autor, Instante quando, bool porFoto = false) {
    return {autor, quando, std::nullopt, std::nullopt, std::nullopt, porFoto};
}

RegistroRanking completo(const QString& autorEntrada, Instante e, const QString& autorSaida,
                         Instante s, std::optional<qint64> valor) {
    return {autorEntrada, e, autorSaida, s, valor, false};
}

} // namespace

TEST(CalculadoraRanking, CountsEachEndInsideThePeriod) {
    const QList<RegistroRanking> registros{
        // Entered by A inside, closed by B after the period: A's entry only.
        completo(u"A"_qs, dia(7), u"B"_qs, dia(8, 1), 900),
        // Entered before, closed by B inside: B's exit and amount only.
        completo(u"C"_qs, inicio - 1s, u"B"_qs, dia(2), 1500),
        // An exit without amount counts with 0.
        completo(u"A"_qs, dia(3), u"A"_qs, dia(3, 14), std::nullopt),
        entrada(u"A"_qs, dia(4), true),
        // The period's start is included and its end excluded.
        entrada(u"D"_qs, inicio, true),
        entrada(u"D"_qs, fim),
    };
    const auto linhas =
        CalculadoraRanking::calcular(fim, inicio, registros, {u"E"_qs, u"A"_qs, u"B"_qs});
    EXPECT_EQ(linhas, (QList<LinhaRanking>{
                          {u"A"_qs, 3, 1, 0, 1},
                          {u"D"_qs, 1, 0, 0, 1},
                          {u"B"_qs, 0, 1, 1500, 0},
                          {u"E"_qs, 0, 0, 0, 0},
                      }));
}

TEST(CalculadoraRanking, AnIdCountsAsOneUserWhicheverCopyOfItsTextCarriesIt) {
    // 40 users (more than the texts remembered by their address), each
    // entering with one copy of its id and leaving with separate copies
    // made of the same text, mixed with ids that are one another's prefix.
    QList<RegistroRanking> registros;
    QStringList usuarios;
    for (int u = 0; u < 40; ++u) {
        const QString id = QStringLiteral("usuario-%1").arg(u);
        usuarios << id;
        for (int k = 0; k <= u % 3; ++k) {
            QString copia = QString::fromUtf8(id.toUtf8());
            registros.append(completo(id, dia(2), copia, dia(3), 100 * (k + 1)));
            // A longer id starting with the same text is another user.
            registros.append(entrada(copia + u'x', dia(4), k == 0));
        }
    }
    const auto linhas = CalculadoraRanking::calcular(fim, inicio, registros, usuarios);
    ASSERT_EQ(linhas.size(), 80);
    for (int u = 0; u < 40; ++u) {
        SCOPED_TRACE(u);
        const int vezes = u % 3 + 1;
        // Entry authors in the order first counted: each user, then its "x".
        EXPECT_EQ(linhas[2 * u],
                  (LinhaRanking{QStringLiteral("usuario-%1").arg(u), vezes, vezes,
                                50 * vezes * (vezes + 1), 0}));
        EXPECT_EQ(linhas[2 * u + 1],
                  (LinhaRanking{QStringLiteral("usuario-%1x").arg(u), vezes, 0, 0, 1}));
    }
}

TEST(CalculadoraRanking, OrdenarByFiguresThenLowerCasedName) {
    const QHash<QString, QString> nomes{
        {u"a"_qs, u"bruno"_qs}, {u"b"_qs, u"Ana"_qs}, {u"c"_qs, u"ana"_qs}, {u"d"_qs, u"Carla"_qs}};
    const auto nomeDe = [&](const QString& id) {
        return nomes.value(id, u"—"_qs);
    };
    const QList<LinhaRanking> linhas{
        {u"a"_qs, 3, 1, 500, 0}, {u"b"_qs, 2, 2, 100, 2}, {u"d"_qs, 0, 1, 9000, 0},
        {u"x"_qs, 0, 0, 0, 0},   {u"e"_qs, 0, 0, 0, 0},
    };
    const QList<LinhaRanking> copia = linhas;

    const auto ordem = [&](OrdemRanking o) {
        QStringList ids;
        for (const auto& l : CalculadoraRanking::ordenar(linhas, o, nomeDe))
            ids << l.usuarioId;
        return ids;
    };
    // a and b tie at 4 movements; "ana" sorts before "bruno". Unknown ids are
    // named "—", which sorts after the letters.
    EXPECT_EQ(ordem(OrdemRanking::movimentacoes).mid(0, 3),
              (QStringList{u"b"_qs, u"a"_qs, u"d"_qs}));
    EXPECT_EQ(ordem(OrdemRanking::cobrado).mid(0, 3), (QStringList{u"d"_qs, u"a"_qs, u"b"_qs}));
    EXPECT_EQ(ordem(OrdemRanking::nome).mid(0, 3), (QStringList{u"b"_qs, u"a"_qs, u"d"_qs}));
    EXPECT_EQ(linhas, copia);

    // ana and Ana are equal after lower-casing: either order is right, but
    // both come before Carla.
    const QList<LinhaRanking> iguais{
        {u"d"_qs, 0, 0, 0, 0}, {u"b"_qs, 0, 0, 0, 0}, {u"c"_qs, 0, 0, 0, 0}};
    const auto r = CalculadoraRanking::ordenar(iguais, OrdemRanking::nome, nomeDe);
    EXPECT_EQ(r.last().usuarioId, u"d");
}

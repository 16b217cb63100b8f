// The in-place list model: each new list is applied by id as the fewest
// removals, moves and insertions, and only changed roles are announced.

#include "packages/view_model/modelo_lista.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace vallora {
namespace {

// Rows are matched by id, while only placa and valor are exposed as roles. A change to either one
// can therefore be announced for a row that stays the same row.
struct Linha {
    QString id;
    QString placa;
    int valor = 0;
    friend bool operator==(const Linha&, const Linha&) = default;
};

std::unique_ptr<ModeloLista<Linha>> novoModelo() {
    return std::make_unique<ModeloLista<Linha>>(
        [](const Linha& l) { return l.id; },
        QList<ModeloLista<Linha>::Papel>{
            {"placa", [](const Linha& l) { return QVariant(l.placa); }},
            {"valor", [](const Linha& l) { return QVariant(l.valor); }},
        });
}

// Makes one row per character, so a whole list can be written as a string: "ab" gives ids a and b
// with plates ABCa and ABCb, both with valor 0. A repeated letter yields a repeated id.
QList<Linha> linhas(const QString& ids) {
    QList<Linha> lista;
    for (QChar c : ids)
        lista.append({QString(c), QStringLiteral("ABC") + c, 0});
    return lista;
}

// Reads the order back through data() and the placa role, keeping the last character of each
// plate. This matches the ids only while the plates are the ones linhas() built.
QString ids(const ModeloLista<Linha>& m) {
    QString s;
    for (int r = 0; r < m.rowCount(); ++r)
        s += m.data(m.index(r), m.papel("placa")).toString().right(1);
    return s;
}

// Every structural signal the model sends, and no reset.
struct Sinais {
    // Counting starts at construction, so signals from an earlier definir() are not included.
    explicit Sinais(QAbstractItemModel& m)
        : inseridas(&m, &QAbstractItemModel::rowsInserted)
        , removidas(&m, &QAbstractItemModel::rowsRemoved)
        , movidas(&m, &QAbstractItemModel::rowsMoved)
        , mudadas(&m, &QAbstractItemModel::dataChanged)
        , reinicios(&m, &QAbstractItemModel::modelReset)
        , layouts(&m, &QAbstractItemModel::layoutChanged) {}
    QSignalSpy inseridas, removidas, movidas, mudadas, reinicios, layouts;
};

// Qt's model checker, reporting into the test instead of aborting.
class Verificador {
public:
    explicit Verificador(QAbstractItemModel* m) {
        // The handler goes in before the tester, because the tester already checks the model while
        // it is being constructed.
        anterior = qInstallMessageHandler(&Verificador::anotar);
        tester = std::make_unique<QAbstractItemModelTester>(
            m, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~Verificador() {
        // The tester goes first, while messages are still captured. Only then is the previous
        // handler restored and the collected list judged.
        tester.reset();
        qInstallMessageHandler(anterior);
        EXPECT_TRUE(avisos().isEmpty()) << avisos().join('\n').toStdString();
        // The list is static and outlives this object, so warnings left here would also fail the
        // next case.
        avisos().clear();
    }
    // A Qt message handler is a plain function pointer with no instance behind it, so the messages
    // have to be collected in static storage.
    static QStringList& avisos() {
        static QStringList lista;
        return lista;
    }

private:
    static void anotar(QtMsgType tipo, const QMessageLogContext&, const QString& msg) {
        // Everything above debug level counts, whether it came from the tester or from other code
        // running meanwhile.
        if (tipo != QtDebugMsg)
            avisos().append(msg);
    }
    QtMessageHandler anterior = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST(ModeloLista, CadaMudancaPeloMenorNumeroDePassos) {
    struct Caso {
        const char* de;
        const char* para;
        const char* fica; // the order after the change (repeated ids once)
        // These count signals, not rows: "abc" to "abxyc" adds two neighbouring rows in one
        // insertion.
        int insercoes, remocoes, movimentos;
    };
    // In "abcde" to "exbd", a and c are not adjacent and take two removals, leaving bde; e then
    // moves to the front and x is inserted, giving 1, 2, 1. Reversing "abcd" costs three moves
    // because one row can stay put. In "aab" the second a is dropped, so only the removal of c
    // remains.
    const Caso casos[] = {
        {"", "abc", "abc", 1, 0, 0},        {"abc", "abcd", "abcd", 1, 0, 0},
        {"abc", "zabc", "zabc", 1, 0, 0},   {"abc", "abxyc", "abxyc", 1, 0, 0},
        {"abcd", "acd", "acd", 0, 1, 0},    {"abcde", "ae", "ae", 0, 1, 0},
        {"abcd", "bcda", "bcda", 0, 0, 1},  {"abcd", "dabc", "dabc", 0, 0, 1},
        {"abcd", "dcba", "dcba", 0, 0, 3},  {"abc", "xy", "xy", 1, 1, 0},
        {"abcde", "exbd", "exbd", 1, 2, 1}, {"abc", "aab", "ab", 0, 1, 0},
        {"abc", "", "", 0, 1, 0},           {"abc", "abc", "abc", 0, 0, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.de) + " -> " + caso.para);
        auto m = novoModelo();
        m->definir(linhas(caso.de));
        // Created after the first fill and declared after the model, so the checker is destroyed
        // before the model it watches.
        Verificador verificar(m.get());
        Sinais s(*m);
        QSignalSpy quantidade(m.get(), &ModeloListaBase::quantidadeMudou);
        m->definir(linhas(caso.para));
        EXPECT_EQ(ids(*m), QString(caso.fica));
        EXPECT_EQ(s.inseridas.count(), caso.insercoes);
        EXPECT_EQ(s.removidas.count(), caso.remocoes);
        EXPECT_EQ(s.movidas.count(), caso.movimentos);
        EXPECT_EQ(s.mudadas.count(), 0);
        EXPECT_EQ(s.reinicios.count() + s.layouts.count(), 0);
        // Compares sizes before and after, not steps: "abc" to "xy" removes and inserts yet
        // announces the count once, and a pure reordering announces nothing.
        EXPECT_EQ(quantidade.count(), QString(caso.de).size() == QString(caso.fica).size() ? 0 : 1);
        EXPECT_EQ(m->quantidade(), QString(caso.fica).size());
    }
}

TEST(ModeloLista, SoOsPapeisQueMudaram) {
    auto m = novoModelo();
    m->definir(linhas("abc"));
    Verificador verificar(m.get());
    Sinais s(*m);
    auto nova = linhas("abc");
    nova[1].valor = 500;
    m->definir(nova);
    ASSERT_EQ(s.mudadas.count(), 1);
    EXPECT_EQ(s.mudadas[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(s.mudadas[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(s.mudadas[0][2].value<QList<int>>(), QList<int>{m->papel("valor")});
    EXPECT_EQ(m->valor(1, "valor"), QVariant(500));
    EXPECT_EQ(m->em(1).valor, 500);

    // A row that moved and changed: one move, then its changed role.
    nova = linhas("cab");
    // Against the previous abc, c moves to the front, b's valor falls from 500 to 0 and c's plate
    // differs. That adds two dataChanged signals to the one already counted.
    nova[0].placa = "XYZ9Z99";
    m->definir(nova);
    EXPECT_EQ(s.movidas.count(), 1);
    ASSERT_EQ(s.mudadas.count(), 3); // b back to 0, c's plate
    EXPECT_EQ(m->linhaDe("c"), 0);
    EXPECT_EQ(m->valor(0, "placa"), QVariant("XYZ9Z99"));

    // State outside the rows: one change of one role over every row.
    s.mudadas.clear();
    // The unknown role name is skipped, and the known one still goes out as a single range from
    // row 0 to row 2.
    m->atualizarPapeis({"valor", "inexistente"});
    ASSERT_EQ(s.mudadas.count(), 1);
    EXPECT_EQ(s.mudadas[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(s.mudadas[0][1].toModelIndex().row(), 2);
    EXPECT_EQ(s.mudadas[0][2].value<QList<int>>(), QList<int>{m->papel("valor")});
    EXPECT_EQ(m->roleNames().value(m->papel("placa")), QByteArray("placa"));
}

// Random lists one after another: the model always ends in the new order and
// Qt's checker finds nothing wrong with the signals on the way.
TEST(ModeloLista, SequenciasAleatorias) {
    auto m = novoModelo();
    Verificador verificar(m.get());
    Sinais s(*m);
    // A fixed seed produces the same lists on each run, so a failing round can be repeated.
    QRandomGenerator gerador(20260105);
    const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    for (int rodada = 0; rodada < 300; ++rodada) {
        QString alvo = alfabeto;
        // Shuffles by swapping each position with one at or before it; bounded(i + 1) can return i
        // itself, which leaves the character in place.
        for (int i = alvo.size() - 1; i > 0; --i)
            std::swap(alvo[i], alvo[int(gerador.bounded(i + 1))]);
        // The length runs from 0 to 36, so empty and complete lists can both occur.
        alvo.truncate(int(gerador.bounded(alfabeto.size() + 1)));
        auto lista = linhas(alvo);
        // With just three possible values, a row that survives a round sometimes changes and
        // sometimes does not.
        for (auto& l : lista)
            l.valor = int(gerador.bounded(3));
        m->definir(lista);
        ASSERT_EQ(ids(*m), alvo) << "round " << rodada;
        for (int r = 0; r < lista.size(); ++r)
            ASSERT_EQ(m->valor(r, "valor").toInt(), lista[r].valor);
    }
    EXPECT_EQ(s.reinicios.count() + s.layouts.count(), 0);
}

} // namespace
} // namespace vallora

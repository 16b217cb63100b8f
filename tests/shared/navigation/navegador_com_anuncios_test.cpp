/*
 * Checks the list of app tabs and a navigator that passes its calls on to a router and tells an ad
 * service about moves between tabs. Fixture joins the navigator to two doubles: one writes the
 * router calls to a shared text log, the other counts tab changes. The tests drive the navigator,
 * then compare the log, the counter and the current path, so one sequence of calls covers both
 * forwarding and counting.
 */
#include "domain/impressao.h"
#include "shared/navigation/aba_app.h"
#include "shared/navigation/navegador_com_anuncios.h"

#include <QPromise>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vallora {
namespace {

// Records what the app's navigator asked of the router.
class RotasGravadas : public NavegadorRotas {
public:
    explicit RotasGravadas(QStringList& log)
        : _log(log) {}

    void ir(const QString& caminho) override {
        // The check comes before the log entry, so a rejected path such as "sem-barra" throws and
        // leaves no entry behind.
        if (!caminho.startsWith(u'/')) {
            throw std::invalid_argument("invalid location");
        }
        _log << "ir " + caminho;
    }
    QFuture<QVariant> abrir(const QString& caminho) override {
        _log << "abrir " + caminho;
        // The promise is finished before its future is handed out, so result() returns at once and
        // the tests need no event loop.
        QPromise<QVariant> p;
        p.start();
        p.addResult(QVariant(QStringLiteral("resultado de ") + caminho));
        p.finish();
        return p.future();
    }
    QFuture<bool> voltar(const QVariant& resultado) override {
        _log << "voltar " + resultado.toString();
        QPromise<bool> p;
        p.start();
        p.addResult(true);
        p.finish();
        return p.future();
    }

private:
    // A reference, so the test can still read the log after the router has moved into the
    // navigator.
    QStringList& _log;
};

class AnunciosContados : public ServicoAnuncios {
public:
    int trocas = 0;

    QFuture<void> iniciar() override { return {}; }
    EstadoAnunciosObservavel& estado() override { return _estado; }
    QFuture<ResultadoPremiado> apoiarESemAnuncios() override { return {}; }
    void opcoesPrivacidade() override {}
    QUrl banner() const override { return {}; }
    void aoTrocarAba() override { ++trocas; }

private:
    EstadoAnunciosObservavel _estado;
};

struct Fixture {
    // Declaration order matters: navegador is built from log and anuncios, so both must exist
    // before it and outlive it.
    QStringList log;
    AnunciosContados anuncios;
    NavegadorComAnuncios navegador{std::make_unique<RotasGravadas>(log), anuncios};
};

TEST(AbaAppTest, TabsInOrderWithLabelsAndPaths) {
    const auto abas = membrosDe<AbaApp>();
    // ASSERT ends the test on a wrong size, because the lines below index four entries unchecked.
    ASSERT_EQ(abas.size(), 4u);
    const QStringList rotulos{rotuloDe(abas[0]), rotuloDe(abas[1]), rotuloDe(abas[2]),
                              rotuloDe(abas[3])};
    const QStringList caminhos{caminhoDe(abas[0]), caminhoDe(abas[1]), caminhoDe(abas[2]),
                               caminhoDe(abas[3])};
    EXPECT_EQ(rotulos, (QStringList{"Início", "Planta", "Histórico", "Mais"}));
    EXPECT_EQ(caminhos, (QStringList{"/inicio", "/planta", "/historico", "/mais"}));
    EXPECT_TRUE(ehCaminhoDeAba("/mais"));
    EXPECT_FALSE(ehCaminhoDeAba("/mais/"));
    EXPECT_FALSE(ehCaminhoDeAba("/lembretes"));
    EXPECT_FALSE(ehCaminhoDeAba(""));
}

struct CasoTroca {
    const char* nome;
    QStringList caminhos;
    int trocas;
};

TEST(NavegadorComAnunciosTest, TellsTheAdServiceOnlyOfMovesBetweenTwoTabs) {
    // A step counts only when the previous and the new path are both tabs and differ. In the
    // splash case /splash to /inicio adds nothing and /inicio to /historico adds 1.
    const CasoTroca casos[] = {
        {"first navigation", {"/inicio"}, 0},
        {"tab to another tab", {"/inicio", "/planta"}, 1},
        {"same tab twice", {"/inicio", "/inicio"}, 0},
        {"from a page that is not a tab", {"/onboarding", "/inicio"}, 0},
        {"from the splash screen", {"/splash", "/inicio", "/historico"}, 1},
        {"to a page that is not a tab and back", {"/mais", "/configuracoes", "/mais"}, 0},
        {"round of all tabs", {"/inicio", "/planta", "/historico", "/mais", "/inicio"}, 4},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Fixture f;
        for (const QString& c : caso.caminhos) {
            f.navegador.ir(c);
        }
        EXPECT_EQ(f.anuncios.trocas, caso.trocas);
        EXPECT_EQ(f.navegador.caminhoAtual(), caso.caminhos.back());
        QStringList esperado;
        for (const QString& c : caso.caminhos) {
            esperado << "ir " + c;
        }
        EXPECT_EQ(f.log, esperado);
    }
}

TEST(NavegadorComAnunciosTest, OpeningASubPageKeepsTheTabAsCurrentPath) {
    Fixture f;
    EXPECT_EQ(f.navegador.caminhoAtual(), std::nullopt);
    f.navegador.ir("/mais");
    auto aberta = f.navegador.abrir("/lembretes");
    EXPECT_EQ(aberta.result().toString(), "resultado de /lembretes");
    EXPECT_EQ(f.navegador.caminhoAtual(), QStringLiteral("/mais"));
    EXPECT_TRUE(f.navegador.voltar(QStringLiteral("ok")).result());
    // Counts as a move from /mais, since abrir left the current path alone. Had /lembretes become
    // current, the step would start outside the tabs and the count would stay 0.
    f.navegador.ir("/planta");
    EXPECT_EQ(f.anuncios.trocas, 1);
    EXPECT_EQ(f.log, (QStringList{"ir /mais", "abrir /lembretes", "voltar ok", "ir /planta"}));
}

TEST(NavegadorComAnunciosTest, InvalidLocationFailsInTheCaller) {
    Fixture f;
    f.navegador.ir("/inicio");
    EXPECT_THROW(f.navegador.ir("sem-barra"), std::invalid_argument);
    EXPECT_EQ(f.anuncios.trocas, 0);
}

} // namespace
} // namespace vallora

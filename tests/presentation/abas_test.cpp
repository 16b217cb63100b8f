// Which path a tab choice leads to, on a tab root and on a screen reached from
// a tab.

#include "presentation/widgets/manipulador_abas.h"
#include "shared/anuncios/sem_anuncios.h"
#include "shared/navigation/navegador_com_anuncios.h"

#include <QPromise>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vallora;

namespace {

class RotasFalsas : public NavegadorRotas {
public:
    explicit RotasFalsas(QStringList* idas)
        : _idas(idas) {}
    void ir(const QString& caminho) override {
        // Throwing on an empty path makes a tab without a route show up as an error instead of as
        // an empty entry in the list.
        if (caminho.isEmpty())
            throw std::runtime_error("local inválido");
        *_idas << caminho;
    }
    QFuture<QVariant> abrir(const QString&) override { return {}; }
    QFuture<bool> voltar(const QVariant&) override { return {}; }

private:
    // Not owned: the navigator takes the fake over, so the list stays with the test, which can
    // still read it.
    QStringList* _idas;
};

} // namespace

TEST(ManipuladorAbas, TabRootIgnoresItsOwnTabAndSubScreenGoesToTheRoot) {
    QStringList idas;
    SemAnuncios anuncios;
    NavegadorComAnuncios navegador(std::make_unique<RotasFalsas>(&idas), anuncios);

    // The last argument tells a tab's root (false) from a screen reached from it (true); with
    // true, choosing the current tab navigates too.
    ManipuladorAbas raiz(navegador, AbaApp::mais, false);
    raiz.selecionarQml(static_cast<int>(AbaApp::mais));
    EXPECT_TRUE(idas.isEmpty());
    raiz.selecionarQml(static_cast<int>(AbaApp::planta));
    EXPECT_EQ(idas, QStringList{"/planta"});

    ManipuladorAbas subtela(navegador, AbaApp::mais, true);
    subtela.selecionarQml(static_cast<int>(AbaApp::mais));
    subtela.selecionarQml(static_cast<int>(AbaApp::historico));
    EXPECT_EQ(idas, (QStringList{"/planta", "/mais", "/historico"}));

    // A number outside the tabs must be dropped, leaving the three earlier paths.
    subtela.selecionarQml(7); // not a tab
    EXPECT_EQ(idas.size(), 3);
}

/*
 * Stands in for the navigation, ads and message layers, so that a view model can run without a
 * window and a test can read back what it asked for. CascaTela wires the pieces: the route
 * recorder writes into caminhos, the ad service that does nothing fills the navigator's second
 * argument, and the messenger reaches the host bound in the constructor. Tests hand navigator and
 * messenger to the code under test, then compare caminhos and host.textos() with the expected
 * order.
 */
#pragma once

// What the start screens' suites share: a navigator that records where the
// screen went and a message host that records what it showed.

#include "shared/messenger/host_mensagens.h"
#include "shared/messenger/scaffold_app_messenger.h"
#include "shared/navigation/navegador_com_anuncios.h"

#include <QPromise>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vallora::teste {

class RotasGravadas : public NavegadorRotas {
public:
    explicit RotasGravadas(QStringList& log)
        : _log(log) {}

    void ir(const QString& caminho) override {
        // Thrown before the log is touched, so a refused path leaves no entry.
        if (!caminho.startsWith(u'/'))
            throw std::invalid_argument("invalid location");
        _log << caminho;
    }
    QFuture<QVariant> abrir(const QString& caminho) override {
        _log << "abrir " + caminho;
        // Finished before its future is returned, so the caller gets a completed future holding an
        // invalid QVariant.
        QPromise<QVariant> p;
        p.start();
        p.addResult(QVariant());
        p.finish();
        return p.future();
    }
    QFuture<bool> voltar(const QVariant&) override {
        _log << QStringLiteral("voltar");
        QPromise<bool> p;
        p.start();
        p.addResult(true);
        p.finish();
        return p.future();
    }

private:
    // Held by reference: the list must outlive this object.
    QStringList& _log;
};

class AnunciosNulos : public ServicoAnuncios {
public:
    QFuture<void> iniciar() override { return QtFuture::makeReadyFuture(); }
    EstadoAnunciosObservavel& estado() override { return _estado; }
    QFuture<ResultadoPremiado> apoiarESemAnuncios() override { return {}; }
    void opcoesPrivacidade() override {}
    QUrl banner() const override { return {}; }
    void aoTrocarAba() override {}

private:
    EstadoAnunciosObservavel _estado;
};

class HostGravado : public HostMensagens {
public:
    EsquemaCoresMensagem esquemaCores() const override { return {}; }
    void esconderMensagemAtual() override {}
    void mostrarMensagem(const MensagemFlutuante& m) override { mensagens.push_back(m); }

    // "sucesso: <texto>", "erro: <texto>" or "info: <texto>", in order.
    QStringList textos() const {
        QStringList lista;
        for (const auto& m : mensagens) {
            const char* tipo = m.tipo == TipoMensagem::sucesso ? "sucesso"
                               : m.tipo == TipoMensagem::erro  ? "erro"
                                                               : "info";
            lista << QString::fromLatin1(tipo) + ": " + m.texto;
        }
        return lista;
    }

    std::vector<MensagemFlutuante> mensagens;
};

// The navigator and messenger of a screen under test.
struct CascaTela {
    // Members are built from top to bottom, so caminhos and anuncios must stand above navigator,
    // which is built from them.
    QStringList caminhos;
    AnunciosNulos anuncios;
    NavegadorComAnuncios navigator{std::make_unique<RotasGravadas>(caminhos), anuncios};
    HostGravado host;
    ScaffoldAppMessenger messenger;

    CascaTela() { messenger.chave().vincular(&host); }
};

} // namespace vallora::teste

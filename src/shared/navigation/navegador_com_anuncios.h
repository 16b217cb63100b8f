#pragma once

// The navigator the view models use: it forwards to the router's navigator and
// tells the advertising service when the user moves between two main tabs.

#include "shared/anuncios/servico_anuncios.h"
#include "shared/navigation/navegador_rotas.h"

#include <memory>
#include <optional>

namespace vallora {

class NavegadorComAnuncios {
public:
    NavegadorComAnuncios(std::unique_ptr<NavegadorRotas> rotas, ServicoAnuncios& anuncios);

    // Goes to the path, replacing the page stack. Moving from one tab path to
    // a different tab path tells the advertising service.
    void ir(const QString& caminho);
    // Opens the path on top of the current page; the current path stays the
    // tab's.
    QFuture<QVariant> abrir(const QString& caminho);
    // Closes the top page, handing it the result.
    QFuture<bool> voltar(const QVariant& resultado = {});

    // The path of the last `ir`; none before the first.
    const std::optional<QString>& caminhoAtual() const { return _caminhoAtual; }

private:
    std::unique_ptr<NavegadorRotas> _rotas;
    ServicoAnuncios& _anuncios;
    std::optional<QString> _caminhoAtual;
};

} // namespace vallora

#pragma once

// The four main tabs of the app, in order, with their labels and paths. The
// navigation bars add their icons.

#include "domain/enums/enum_nomeado.h"

#include <QString>
#include <array>
#include <string_view>

namespace vallora {

enum class AbaApp { inicio, planta, historico, mais };

struct LinhaAbaApp {
    AbaApp valor;
    std::string_view nome;
    std::u16string_view rotulo;
    std::string_view caminho;
};

template <> struct TabelaEnum<AbaApp> {
    static constexpr std::string_view nome = "AbaApp";
    static constexpr std::array linhas{
        LinhaAbaApp{AbaApp::inicio, "inicio", u"Início", "/inicio"},
        LinhaAbaApp{AbaApp::planta, "planta", u"Planta", "/planta"},
        LinhaAbaApp{AbaApp::historico, "historico", u"Histórico", "/historico"},
        LinhaAbaApp{AbaApp::mais, "mais", u"Mais", "/mais"},
    };
};

QString rotuloDe(AbaApp aba);
QString caminhoDe(AbaApp aba);
// True for exactly the four tab paths.
bool ehCaminhoDeAba(const QString& caminho);

} // namespace vallora

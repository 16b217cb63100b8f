#pragma once

// The head count of the yard. The count is blind: the number the system
// expected is shown only once the counted number is stored. The result then
// says whether they match, how many are missing or extra, a hint at what may
// have gone wrong and, on a divergence, the vehicles the system has in the
// yard, read in the same transaction as the count. Below, the past counts:
// the whole team's for the owner, one's own for anyone else.

#include "database/daos/contagem_dao.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/carga_mais_recente.h"
#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/widgets/nomes_usuarios.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace vallora {

class MovimentacaoDao;
class NavegadorComAnuncios;
class Sessao;
class UsuarioDao;

// One past count.
struct ItemContagem {
    Contagem contagem;
    // Who counted, or "—".
    QString nome;

    bool confere() const { return contagem.situacao() == SituacaoContagem::confere; }
    // "Faltam 2 · contou 3, sistema 5".
    QString titulo() const;
    // "05/01/2026 10:45 · Ana", and the note on a line of its own.
    QString subtitulo() const;

    friend bool operator==(const ItemContagem&, const ItemContagem&) = default;
};

// The result card's texts of a stored count.
QString comparacaoContagem(const Contagem& c);
QString dicaContagem(const Contagem& c);
// "Vaga A1 · entrou 09:30".
QString linhaNoPatio(const MovimentacaoDetalhada& m);

class ContagensViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(bool, carregando, true)
    VALLORA_ESTADO_INTERNO(QList<ItemContagem>, itens, {})
    VALLORA_TEXTO(contados)
    VALLORA_TEXTO(observacao)
    VALLORA_ESTADO(QString, erro, {})
    VALLORA_ESTADO(bool, salvando, false)
    VALLORA_ESTADO_INTERNO(std::optional<Contagem>, resultado, std::nullopt)
    VALLORA_ESTADO_INTERNO(QList<MovimentacaoDetalhada>, noSistema, {})
    // The past counts (roles `contagemId`, `confere`, `titulo`, `subtitulo`),
    // newest first.
    Q_PROPERTY(QObject* lista READ lista CONSTANT)
    Q_PROPERTY(int total READ total NOTIFY itensMudou)
    // The yard right after the count (roles `movimentacaoId`, `placa`, `linha`).
    Q_PROPERTY(QObject* patio READ patio CONSTANT)
    Q_PROPERTY(bool ehDono READ ehDono CONSTANT)
    Q_PROPERTY(QString tituloHistorico READ tituloHistorico CONSTANT)
    // The result card, while `temResultado`.
    Q_PROPERTY(bool temResultado READ temResultado NOTIFY resultadoMudou)
    Q_PROPERTY(bool confere READ confere NOTIFY resultadoMudou)
    Q_PROPERTY(QString resumo READ resumo NOTIFY resultadoMudou)
    Q_PROPERTY(QString comparacao READ comparacao NOTIFY resultadoMudou)
    Q_PROPERTY(QString dica READ dica NOTIFY resultadoMudou)
    // The yard section: only on a divergence with vehicles in the yard.
    Q_PROPERTY(bool mostrarPatio READ mostrarPatio NOTIFY resultadoMudou)
    // Its list opened by the user (closed for every new result); kept here
    // so that it stays open when the window switches layouts.
    VALLORA_ESTADO(bool, patioAberto, false)
    Q_PROPERTY(vallora::Acao* registro READ registro CONSTANT)

public:
    struct Dependencias {
        const ContagemDao& contagemDao;
        const MovimentacaoDao& movimentacaoDao;
        Sessao& sessao;
        const UsuarioDao& usuarioDao;
        // Tests hold the name look-ups; none: the data access's.
        NomesUsuarios::Leitor lerUsuario = {};
        // Takes the app bar's back button, when given.
        NavegadorComAnuncios* navigator = nullptr;
    };

    explicit ContagensViewModel(Dependencias dependencias, QObject* parent = nullptr);

    ModeloLista<ItemContagem>& linhas() { return _lista; }
    ModeloLista<MovimentacaoDetalhada>& linhasPatio() { return _patio; }
    QObject* lista() { return &_lista; }
    QObject* patio() { return &_patio; }
    int total() const { return int(_lista.quantidade()); }
    bool ehDono() const;
    QString tituloHistorico() const;
    bool temResultado() { return resultado().valor().has_value(); }
    bool confere();
    QString resumo();
    QString comparacao();
    QString dica();
    bool mostrarPatio();
    Acao* registro() { return &_registrar; }

    // Stores the number typed in `contados`; refused while one is stored.
    Q_INVOKABLE QFuture<Desfecho> registrar();
    // Back to an empty form.
    Q_INVOKABLE void novaContagem();
    // Opens or closes the result's yard list.
    Q_INVOKABLE void alternarPatio();
    // The app bar's back button.
    Q_INVOKABLE void voltar();

    // The newest build of the history; complete when it ended (tests).
    QFuture<void> montagem() const { return _montagem; }

private:
    QCoro::Task<void> _montar(QList<Contagem> contagens);

    Dependencias _d;
    NomesUsuarios _nomes;
    CargaMaisRecente _montagens;
    QFuture<void> _montagem;
    ModeloLista<ItemContagem> _lista;
    ModeloLista<MovimentacaoDetalhada> _patio;
    Acao _registrar{*this, salvando(), &erro(),
                    QStringLiteral("Não foi possível registrar a contagem.")};
};

} // namespace vallora

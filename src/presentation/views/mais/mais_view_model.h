#pragma once

// The "Mais" tab: shortcuts to the screens that are not tabs, in two groups
// (operation for everyone, management for the owner only), the account card
// (animation level, user switch) and, for employees, the ad section. The
// groups follow the signed-in user: a switch made from this menu shows or
// hides the owner's group at once.

#include "packages/view_model/modelo_lista.h"
#include "packages/view_model/view_model.h"
#include "presentation/mascote/nivel_animacao.h"
#include "presentation/mascote/preferencia_animacao.h"
#include "presentation/widgets/acoes_de_usuario.h"
#include "presentation/widgets/controle_anuncios.h"
#include "presentation/widgets/manipulador_abas.h"
#include "shared/session/troca_de_usuario.h"

#include <QList>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <optional>

namespace vallora {

class ControleAnuncios;
class EquipeService;
class NavegadorComAnuncios;
class PreferenciaAnimacao;
class ScaffoldAppMessenger;
class ServicoAnuncios;
class Sessao;

// One shortcut of the menu.
struct AtalhoMais {
    QString rotulo;
    QString rota;
    friend bool operator==(const AtalhoMais&, const AtalhoMais&) = default;
};

// The groups' shortcuts, in display order.
QList<AtalhoMais> atalhosOperacao();
QList<AtalhoMais> atalhosGestao();
// The icon (a Material ligature name) of a shortcut's route; any other route
// gets a plain circle.
QString iconeDaRota(const QString& rota);

// The grid of one group at `largura` wide: at least `minimo` columns, more as
// room allows for tiles of about 220 with 8 between them.
int colunasGrade(double largura, int minimo);
// A tile's width in that grid.
double larguraBloco(double largura, int colunas);
inline constexpr double espacoGrade = 8;

// "Completa", "Reduzida", "Desligada", or "Automática" without a choice.
QString rotuloAnimacao(std::optional<NivelAnimacao> nivel);

class MaisViewModel : public vallora::ViewModel, public AcoesDeUsuario {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    // The two groups (roles `rotulo`, `rota`, `icone`).
    Q_PROPERTY(QObject* operacao READ operacao CONSTANT)
    Q_PROPERTY(QObject* gestao READ gestao CONSTANT)
    // The owner's group and the employees' ad section follow this.
    Q_PROPERTY(bool ehDono READ ehDono NOTIFY usuarioMudou)
    Q_PROPERTY(QString animacaoRotulo READ animacaoRotulo NOTIFY animacaoMudou)
    Q_PROPERTY(vallora::ManipuladorAbas* abas READ abas CONSTANT)
    Q_PROPERTY(vallora::TrocaUsuarioQml* trocaUsuario READ trocaUsuarioPtr CONSTANT)
    Q_PROPERTY(vallora::ControleAnuncios* controleAnuncios READ controleAnunciosPtr CONSTANT)
    Q_PROPERTY(vallora::PreferenciaAnimacao* animacao READ animacaoPtr CONSTANT)

public:
    struct Dependencias {
        PreferenciaAnimacao& animacaoMascote;
        ServicoAnuncios& anuncios;
        const EquipeService& equipe;
        ScaffoldAppMessenger& messenger;
        NavegadorComAnuncios& navigator;
        Sessao& sessao;
    };

    explicit MaisViewModel(Dependencias dependencias, QObject* parent = nullptr);

    // Pushes the shortcut's screen (going back returns here).
    void abrir(const AtalhoMais& atalho);
    Q_INVOKABLE void abrirRota(const QString& rota);
    // The navigation bars' handler: another tab replaces the stack with its
    // root; "Mais" itself does nothing.
    void irPara(AbaApp aba) { _abas.selecionar(aba); }
    Q_INVOKABLE void irParaAba(int aba) { _abas.selecionarQml(aba); }
    // Changes the animation level at once on every screen and stores it.
    void definirAnimacao(std::optional<NivelAnimacao> nivel);
    Q_INVOKABLE void definirAnimacaoEscolha(int escolha);

    // The grid's columns for the page (the pure functions above).
    Q_INVOKABLE int colunas(double largura, int minimo) const {
        return colunasGrade(largura, minimo);
    }
    Q_INVOKABLE double largura(double largura, int colunas) const {
        return larguraBloco(largura, colunas);
    }

    // User switching, through `TrocaDeUsuario`.
    QFuture<QList<Usuario>> usuariosParaTroca() override;
    std::optional<Usuario> usuario() const override;
    bool exigePin(const Usuario& usuario) const override;
    QFuture<std::optional<QString>> trocarPara(const Usuario& usuario,
                                               std::optional<QString> pin) override;

    ModeloLista<AtalhoMais>& linhasOperacao() { return _operacao; }
    ModeloLista<AtalhoMais>& linhasGestao() { return _gestao; }
    QObject* operacao() { return &_operacao; }
    QObject* gestao() { return &_gestao; }
    bool ehDono() const;
    QString animacaoRotulo() const;
    ManipuladorAbas* abas() { return &_abas; }
    QObject* trocaUsuario() { return _troca; }
    TrocaUsuarioQml* trocaUsuarioPtr() { return _troca; }
    ControleAnuncios* controleAnunciosPtr() { return &controleAnuncios(); }
    PreferenciaAnimacao* animacaoPtr() { return &_d.animacaoMascote; }
    ControleAnuncios& controleAnuncios();
    QObject* controleAnunciosObjeto();
    QObject* animacaoObjeto();

    // Stops following the session and the animation level, then the base
    // release.
    void dispose() override;

signals:
    void usuarioMudou();
    void animacaoMudou();

private:

    Dependencias _d;
    TrocaDeUsuario _trocaDeUsuario;
    ManipuladorAbas _abas;
    TrocaUsuarioQml* _troca = nullptr;
    ControleAnuncios* _controleAnuncios = nullptr;
    QList<QMetaObject::Connection> _conexoes;
    ModeloLista<AtalhoMais> _operacao;
    ModeloLista<AtalhoMais> _gestao;
};

} // namespace vallora

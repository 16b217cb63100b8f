#pragma once

// The owner's settings: the lot's name and address, who is signed in, this
// device's long-stay alert, and the way to the team, conflicts and backup
// screens.

#include "packages/view_model/acao.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/widgets/controle_anuncios.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>
#include <QVariantList>

namespace vallora {

class AlertaPermanencia;
class BackupDao;
class ControleAnuncios;
class EstacionamentoDao;
class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class ServicoAnuncios;
class Sessao;

// The long-stay alert's choices, in the dialog's order (0: off).
const QList<int>& opcoesAlertaPermanencia();
// A choice's row: "Desligado" or "12 horas".
QString rotuloOpcaoAlerta(int horas);
// The alert row's subtitle: "Desligado." or "Destaca veículos há mais de 12 h no pátio.".
QString subtituloAlerta(int horas);
// The conflicts row's subtitle for `pendentes` conflicts.
QString subtituloConflitos(int pendentes);

class ConfiguracoesViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_ESTADO(int, conflitosPendentes, 0)
    VALLORA_TEXTO(nome)
    VALLORA_TEXTO(endereco)
    // The error under "Nome" (empty: none).
    VALLORA_ESTADO(QString, erroNome, {})
    VALLORA_ESTADO(bool, salvando, false)

    // The alert row, following the device's setting.
    Q_PROPERTY(int alertaHoras READ alertaHoras NOTIFY alertaMudou)
    Q_PROPERTY(QString alertaSubtitulo READ alertaSubtitulo NOTIFY alertaMudou)
    // The dialog's rows, in order (their texts: `rotuloAlerta`).
    Q_PROPERTY(QList<int> valoresAlerta READ valoresAlerta CONSTANT)
    Q_PROPERTY(QString conflitosSubtitulo READ conflitosSubtitulo NOTIFY conflitosPendentesMudou)
    // The "Você" row, following the session's user (empty while none).
    Q_PROPERTY(QString usuarioNome READ usuarioNome NOTIFY usuarioMudou)
    Q_PROPERTY(QString usuarioPapel READ usuarioPapel NOTIFY usuarioMudou)
    Q_PROPERTY(vallora::ControleAnuncios* controleAnuncios READ controleAnunciosPtr CONSTANT)
    Q_PROPERTY(vallora::Acao* salvarAcao READ salvarAcaoPtr CONSTANT)

public:
    struct Dependencias {
        AlertaPermanencia& alertaPermanencia;
        ServicoAnuncios& anuncios;
        const BackupDao& backupDao;
        const EstacionamentoDao& estacionamentoDao;
        ScaffoldAppMessenger& messenger;
        NavegadorComAnuncios& navigator;
        Sessao& sessao;
    };

    static QString fraseFalha() {
        return QStringLiteral("Não foi possível salvar os dados do estacionamento.");
    }

    explicit ConfiguracoesViewModel(Dependencias dependencias, QObject* parent = nullptr);

    // Saves the lot's name and address and hands the saved lot to the
    // session. A blank name is refused under the field; a failure is shown
    // as an error notice (the rule's text or the fixed sentence) and the
    // typed values stay.
    Q_INVOKABLE QFuture<vallora::Desfecho> salvar();
    // Sets this device's alert at once; the preference is written in the
    // background and never fails visibly.
    Q_INVOKABLE void definirAlerta(int horas);
    Q_INVOKABLE void abrirEquipe();
    Q_INVOKABLE void abrirConflitos();
    Q_INVOKABLE void abrirBackup();
    // The app bar's back arrow.
    Q_INVOKABLE void voltar();

    int alertaHoras() const;
    QString alertaSubtitulo() const { return subtituloAlerta(alertaHoras()); }
    QList<int> valoresAlerta() const { return opcoesAlertaPermanencia(); }
    Q_INVOKABLE QString rotuloAlerta(int horas) const { return rotuloOpcaoAlerta(horas); }
    QString conflitosSubtitulo() { return subtituloConflitos(conflitosPendentes().valor()); }
    QString usuarioNome() const;
    QString usuarioPapel() const;
    ControleAnuncios& controleAnuncios();
    QObject* controleAnunciosObjeto();
    QObject* salvarAcao() { return &_salvar; }
    Acao* salvarAcaoPtr() { return &_salvar; }
    ControleAnuncios* controleAnunciosPtr() { return &controleAnuncios(); }

    // Stops following the alert and the session, then the base release.
    void dispose() override;

signals:
    void alertaMudou();
    void usuarioMudou();

private:
    Dependencias _d;
    ControleAnuncios* _controleAnuncios = nullptr;
    QList<QMetaObject::Connection> _conexoes;
    Acao _salvar;
};

} // namespace vallora

#pragma once

// The owner's backup screen: exporting the whole lot as a file sealed with a
// password of the owner's choice, and importing a file made on another
// device (its clear header shown first, then merged with its password), with
// the summary of what the merge did.

#include "domain/models/resumo_importacao.h"
#include "packages/view_model/acao.h"
#include "packages/view_model/propriedade.h"
#include "packages/view_model/view_model.h"
#include "presentation/views/backup/textos_resumo.h"
#include "presentation/views/onboarding/backup_escolhido.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <optional>

namespace vallora {

class ArquivoBackupGateway;
class BackupService;
class EstacionamentoDao;
class LogAcessoDao;
class NavegadorComAnuncios;
class ScaffoldAppMessenger;
class Sessao;

class BackupViewModel : public vallora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Criado pela rota")
    VALLORA_TEXTO(senhaExportar)
    VALLORA_TEXTO(confirmarSenhaExportar)
    // The error under "Repita a senha" (empty: none).
    VALLORA_ESTADO(QString, erroExportar, {})
    VALLORA_ESTADO(bool, exportando, false)
    VALLORA_TEXTO(senhaImportar)
    VALLORA_ESTADO_INTERNO(std::optional<BackupEscolhido>, escolhido, std::nullopt)
    // Under "Escolher arquivo" without a file, else under the password field.
    VALLORA_ESTADO(QString, erroImportar, {})
    VALLORA_ESTADO(bool, importando, false)
    VALLORA_ESTADO_INTERNO(std::optional<ResumoImportacao>, resumo, std::nullopt)
    // While the file picker is open.
    VALLORA_ESTADO(bool, escolhendo, false)

    // The chosen file's card (empty texts without a file).
    Q_PROPERTY(bool temArquivo READ temArquivo NOTIFY escolhidoMudou)
    Q_PROPERTY(QString arquivoNome READ arquivoNome NOTIFY escolhidoMudou)
    Q_PROPERTY(QString arquivoSubtitulo READ arquivoSubtitulo NOTIFY escolhidoMudou)
    // The summary card, in its order (empty texts without a summary).
    Q_PROPERTY(bool temResumo READ temResumo NOTIFY resumoMudou)
    Q_PROPERTY(QString resumoNovos READ resumoNovos NOTIFY resumoMudou)
    Q_PROPERTY(QStringList resumoPorTipo READ resumoPorTipo NOTIFY resumoMudou)
    Q_PROPERTY(QString resumoIguais READ resumoIguais NOTIFY resumoMudou)
    Q_PROPERTY(QString resumoConflitos READ resumoConflitos NOTIFY resumoMudou)
    Q_PROPERTY(QString resumoRever READ resumoRever NOTIFY resumoMudou)
    Q_PROPERTY(QStringList resumoConferir READ resumoConferir NOTIFY resumoMudou)
    Q_PROPERTY(vallora::Acao* exportarAcao READ exportarAcaoPtr CONSTANT)
    Q_PROPERTY(vallora::Acao* escolherAcao READ escolherAcaoPtr CONSTANT)
    Q_PROPERTY(vallora::Acao* importarAcao READ importarAcaoPtr CONSTANT)

public:
    struct Dependencias {
        ArquivoBackupGateway& arquivosBackup;
        const EstacionamentoDao& estacionamentoDao;
        const LogAcessoDao& logAcessoDao;
        ScaffoldAppMessenger& messenger;
        NavegadorComAnuncios& navigator;
        const BackupService& backupService;
        Sessao& sessao;
    };

    static QString fraseExportar() { return QStringLiteral("Não foi possível gerar o backup."); }
    static QString fraseEscolher() { return QStringLiteral("Não foi possível abrir o arquivo."); }
    static QString fraseImportar() { return QStringLiteral("Não foi possível importar o backup."); }
    static QString mensagemExportado() {
        return QStringLiteral("Backup gerado. Guarde a senha: sem ela o arquivo não abre.");
    }

    explicit BackupViewModel(Dependencias dependencias, QObject* parent = nullptr);

    // Builds the sealed file of the lot, records the export in the access log
    // and hands the file to the save dialog under its dated name. Two
    // passwords that differ are refused before any work.
    Q_INVOKABLE QFuture<vallora::Desfecho> exportar();
    // Opens the file picker and shows the picked file's clear header; a new
    // pick hides the last summary. Cancelling the picker changes nothing
    // else. Refused while an import runs.
    Q_INVOKABLE QFuture<vallora::Desfecho> escolherArquivo();
    // Merges the chosen file into the session's lot with the typed password.
    Q_INVOKABLE QFuture<vallora::Desfecho> importar();
    // Forgets the chosen file (not while it is being imported).
    Q_INVOKABLE void cancelarImportacao();
    Q_INVOKABLE void abrirHistorico();
    Q_INVOKABLE void abrirConflitos();
    // The app bar's back button.
    Q_INVOKABLE void voltar();

    bool temArquivo() { return escolhido().valor().has_value(); }
    QString arquivoNome();
    QString arquivoSubtitulo();
    bool temResumo() { return resumo().valor().has_value(); }
    LinhasResumo linhasResumo();
    QString resumoNovos() { return linhasResumo().novos; }
    QStringList resumoPorTipo() { return linhasResumo().porTipo; }
    QString resumoIguais() { return linhasResumo().iguais; }
    QString resumoConflitos() { return linhasResumo().conflitos; }
    QString resumoRever() { return linhasResumo().rever; }
    QStringList resumoConferir() { return linhasResumo().conferir; }
    QObject* exportarAcao() { return &_exportar; }
    Acao* exportarAcaoPtr() { return &_exportar; }
    QObject* escolherAcao() { return &_escolher; }
    Acao* escolherAcaoPtr() { return &_escolher; }
    QObject* importarAcao() { return &_importar; }
    Acao* importarAcaoPtr() { return &_importar; }

private:
    Dependencias _d;
    Acao _exportar;
    Acao _escolher;
    Acao _importar;
};

} // namespace vallora

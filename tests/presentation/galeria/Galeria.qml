pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vallora.Nucleo
import Vallora.Ui

// Every element of the shell on one page, for the screenshots.
Rectangle {
    id: pagina
    color: AppTheme.cores.fundo

    NavegacaoLateral {
        anchors.fill: parent
        abaAtual: AbaApp.mais
        subtela: true

        Flickable {
            contentHeight: corpo.height + 48
            clip: true
            ColumnLayout {
                id: corpo
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 16

                BarraSuperior { Layout.fillWidth: true; titulo: "Galeria do Vallora" }

                RowLayout {
                    spacing: 16
                    Repeater {
                        model: [MascoteEstado.neutro, MascoteEstado.feliz, MascoteEstado.atento,
                                MascoteEstado.preocupado, MascoteEstado.dormindo]
                        Rectangle {
                            id: caixaMascote
                            required property int modelData
                            width: 96; height: 96; radius: 12
                            color: AppTheme.cores.superficie
                            border.color: AppTheme.cores.borda
                            Mascote { anchors.centerIn: parent; tamanho: 80; estado: caixaMascote.modelData }
                        }
                    }
                    MarcaVallora { tamanho: 80 }
                    MarcaVallora { tamanho: 32 }
                    ColumnLayout {
                        spacing: 8
                        PlacaVisual { placa: "ABC1D23"; altura: 48 }
                        PlacaVisual { placa: "ABC-1234"; altura: 32 }
                    }
                }

                GradeCartoes {
                    Layout.fillWidth: true
                    larguraMinima: 320
                    CartaoSecao {
                        titulo: "Avisos"
                        subtitulo: "Erro, alerta e reserva"
                        ColumnLayout {
                            spacing: 8
                            AvisoBanner { Layout.fillWidth: true; tipo: TipoAviso.erro; icone: "error"; titulo: "Carro passou do limite"; detalhe: "ABC1D23 está há 13 h no pátio"; rotuloAcao: "Ver" }
                            AvisoBanner { Layout.fillWidth: true; tipo: TipoAviso.alerta; icone: "warning"; titulo: "Sem tabela de preços"; detalhe: "Configure os preços antes da primeira saída." }
                            AvisoBanner { Layout.fillWidth: true; tipo: TipoAviso.reserva; icone: "bookmark"; titulo: "Vaga reservada até 18:00" }
                        }
                    }
                    CartaoSecao {
                        titulo: "Placa"
                        rotuloAcao: "Salvar"
                        onAcionado: {}
                        ColumnLayout {
                            spacing: 12
                            CampoPlaca { Layout.fillWidth: true; autofoco: false; texto: "ABC1D23" }
                            CampoPlaca { Layout.fillWidth: true; autofoco: false; erro: "Placa inválida. Use ABC1234 ou ABC1D23." }
                        }
                    }
                    CartaoSecao {
                        titulo: "Cor do veículo"
                        ColumnLayout {
                            spacing: 12
                            SeletorCorVeiculo { Layout.fillWidth: true; cor: "" }
                            SeletorCorVeiculo { Layout.fillWidth: true; cor: "prata" }
                        }
                    }
                    CartaoSecao {
                        titulo: "Quando estacionou?"
                        SeletorHorario { notificador: Ui.novoNotificadorHorario(pagina) }
                    }
                    CartaoSecao {
                        titulo: "Botões"
                        ColumnLayout {
                            spacing: 8
                            BotaoPreenchido { Layout.fillWidth: true; text: "Registrar entrada" }
                            BotaoContorno { Layout.fillWidth: true; text: "Cancelar" }
                            RowLayout {
                                BotaoTexto { text: "Ver histórico" }
                                Chip { text: "Carro"; selecionado: true }
                                Chip { text: "Moto" }
                            }
                        }
                    }
                    CartaoSecao {
                        titulo: "Campos e segmentos"
                        ColumnLayout {
                            spacing: 12
                            CampoTexto { Layout.fillWidth: true; rotulo: "Nome"; text: "Maria" }
                            CampoTexto { Layout.fillWidth: true; rotulo: "PIN"; erro: "PIN incorreto." }
                            BotoesSegmentados { Layout.fillWidth: true; opcoes: ["Carro", "Moto"]; indice: 0 }
                            BotaoFlutuante { text: "Nova vaga"; icone: "add" }
                            Progresso { Layout.fillWidth: true; valor: 0.25; cor: AppTheme.cores.ocupacao }
                        }
                    }
                    CartaoSecao {
                        titulo: "Estado vazio"
                        EstadoVazio {
                            icone: "local_parking"
                            titulo: "Nenhum veículo no pátio"
                            mensagem: "As entradas registradas aparecem aqui."
                            humor: MascoteEstado.neutro
                        }
                    }
                    CartaoSecao {
                        titulo: "Avisos flutuantes"
                        ColumnLayout {
                            spacing: 8
                            Repeater {
                                model: [
                                    {texto: "Entrada de ABC1D23 na vaga A1.", icone: "check_circle", humor: MascoteEstado.feliz, fundo: AppTheme.esquema.inverseSurface, cor: AppTheme.esquema.onInverseSurface},
                                    {texto: "Agora usando: Maria", icone: "info", humor: -1, fundo: AppTheme.esquema.inverseSurface, cor: AppTheme.esquema.onInverseSurface},
                                    {texto: "Não foi possível concluir.", icone: "error", humor: MascoteEstado.preocupado, fundo: AppTheme.esquema.errorContainer, cor: AppTheme.esquema.onErrorContainer}
                                ]
                                Rectangle {
                                    id: aviso
                                    required property var modelData
                                    Layout.fillWidth: true
                                    height: 56
                                    radius: 16
                                    color: modelData.fundo
                                    RowLayout {
                                        anchors.fill: parent
                                        anchors.margins: 11
                                        spacing: 12
                                        Ilustracao { icone: aviso.modelData.icone; cor: aviso.modelData.cor; humor: aviso.modelData.humor }
                                        Text {
                                            Layout.fillWidth: true
                                            text: aviso.modelData.texto
                                            color: aviso.modelData.cor
                                            font.family: AppTheme.familiaTexto
                                            font.pixelSize: 14
                                            font.weight: 700
                                            elide: Text.ElideRight
                                        }
                                    }
                                }
                            }
                        }
                    }
                    CartaoSecao {
                        titulo: "Auditoria"
                        preenchimento: 8
                        ColumnLayout {
                            spacing: 0
                            ItemEventoAuditoria { Layout.fillWidth: true; comEntidade: true; evento: ({entidade: "movimentacao", campo: "saida", valorAnterior: null, valorNovo: "Saída de ABC1D23 da vaga A1, R$ 12,50", autorNome: "Ana", ocorridoEm: "10/05/2026 09:41"}) }
                            ItemEventoAuditoria { Layout.fillWidth: true; evento: ({entidade: "vaga", campo: "bloqueada", valorAnterior: "false", valorNovo: "true", autorNome: "Bruno", ocorridoEm: "10/05/2026 10:02"}) }
                        }
                    }
                    CartaoSecao {
                        titulo: "Textos"
                        subtitulo: "Estilos do tema"
                        ColumnLayout {
                            spacing: 2
                            Texto { text: "Título grande"; estilo: AppTheme.textos.titleLarge }
                            Texto { text: "Título médio"; estilo: AppTheme.textos.titleMedium }
                            Texto { text: "Corpo médio do texto"; estilo: AppTheme.textos.bodyMedium }
                            Texto { text: "Corpo pequeno"; estilo: AppTheme.textos.bodySmall; color: AppTheme.cores.textoSecundario }
                            Texto { text: "R$ 12,50"; estilo: AppTheme.textos.headlineMedium }
                        }
                    }
                }
            }
        }
    }
}

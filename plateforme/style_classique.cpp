#include "plateforme/style_classique.h"

#include <QApplication>
#include <QCommonStyle>
#include <QFont>
#include <QStyleFactory>

namespace veltor::plateforme {

namespace {

QStyle* style_de_base() {
  if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"))) return windows;
  return new QCommonStyle;
}

}  // namespace

style_classique::style_classique() : QProxyStyle(style_de_base()) {
  setObjectName(QStringLiteral("style_classique"));
}

QPalette style_classique::standardPalette() const {
  const QColor argent(192, 192, 192), gris(128, 128, 128), blanc(255, 255, 255), noir(0, 0, 0);
  QPalette p;
  for (QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool grise = groupe == QPalette::Disabled;
    p.setColor(groupe, QPalette::Window, argent);
    p.setColor(groupe, QPalette::Button, argent);
    // Biseau relevé : blanc en haut à gauche, gris puis noir en bas à droite.
    p.setColor(groupe, QPalette::Light, blanc);
    p.setColor(groupe, QPalette::Midlight, argent);
    p.setColor(groupe, QPalette::Mid, gris);
    p.setColor(groupe, QPalette::Dark, gris);
    p.setColor(groupe, QPalette::Shadow, noir);
    p.setColor(groupe, QPalette::WindowText, grise ? gris : noir);
    p.setColor(groupe, QPalette::ButtonText, grise ? gris : noir);
    p.setColor(groupe, QPalette::Text, grise ? gris : noir);
    p.setColor(groupe, QPalette::Base, grise ? argent : blanc);
    p.setColor(groupe, QPalette::AlternateBase, QColor(224, 224, 224));
    p.setColor(groupe, QPalette::BrightText, blanc);
    p.setColor(groupe, QPalette::Highlight, grise ? gris : QColor(0, 0, 128));
    p.setColor(groupe, QPalette::HighlightedText, blanc);
    p.setColor(groupe, QPalette::Link, QColor(0, 0, 255));
    p.setColor(groupe, QPalette::LinkVisited, QColor(128, 0, 128));
    // Les bulles d'aide jaune pâle, cadre noir.
    p.setColor(groupe, QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(groupe, QPalette::ToolTipText, noir);
    p.setColor(groupe, QPalette::PlaceholderText, gris);
  }
  return p;
}

void poser_style_classique(QApplication& application) {
  auto* style = new style_classique;
  QApplication::setStyle(style);  // l'application prend possession du style
  application.setPalette(style->standardPalette());
  // La police des boîtes de message et des bulles de l'époque, MS Sans Serif de 11 pixels ;
  // c'est aussi celle des barres de titre que Qt dessine lui-même sous Wayland, où la légende
  // d'un dialogue étroit tient alors en entier.
  QFont police(QStringLiteral("MS Sans Serif"));
  police.setPixelSize(11);
  QApplication::setFont(police);
}

}  // namespace veltor::plateforme

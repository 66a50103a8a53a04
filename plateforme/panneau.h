// Un panneau à biseaux d'un pixel, à l'ancienne : relevé (blanc en haut à gauche, gris foncé
// en bas à droite) ou abaissé (l'inverse), avec une bordure entre le biseau extérieur et
// le biseau intérieur.
//
// Un panneau qui peut prendre le focus le reçoit du clavier (Tab, ou la touche d'un coup),
// jamais d'un clic ; Qt le lui donne aussi de lui-même quand la fenêtre devient active. Un
// pointillé blanc longe alors son bord intérieur, seulement si ce focus vient du clavier :
// qui joue à la souris ne le voit jamais.
#pragma once

#include <QColor>
#include <QWidget>

namespace veltor::plateforme {

class panneau : public QWidget {
  Q_OBJECT
 public:
  enum class biseau { aucun, releve, abaisse };

  explicit panneau(QWidget* parent = nullptr);

  void definir_couleur(const QColor& couleur);
  void definir_biseaux(biseau exterieur, biseau interieur, int largeur_bordure = 0);
  // Le focus, déjà là, vient d'être demandé au clavier : le pointillé se montre.
  void marquer_le_focus();

 signals:
  // Un appui de n'importe quel bouton de la souris, n'importe où sur le panneau.
  void appui();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QColor couleur_;
  biseau exterieur_ = biseau::aucun;
  biseau interieur_ = biseau::aucun;
  int largeur_bordure_ = 0;
  bool focus_du_clavier_ = false;
};

}  // namespace veltor::plateforme

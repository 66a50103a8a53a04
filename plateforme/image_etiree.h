// Un contrôle image : il montre sa propre copie d'une image, étirée sur ses bornes ;
// désactivé, il laisse passer les appuis de la souris au panneau qui est dessous.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

namespace veltor::plateforme {

class image_etiree : public QWidget {
  Q_OBJECT
 public:
  explicit image_etiree(QWidget* parent = nullptr);

  // Copie le contenu de l'image (pas de partage avec la source).
  void definir_image(const QPixmap& image);
  // L'image ne sera demandée à `source` qu'au premier besoin (peinture ou image()) : une
  // fenêtre créée au démarrage mais montrée bien plus tard ne la charge pas d'avance.
  void definir_image_a_la_demande(std::function<QPixmap()> source);
  // L'image du jeu `nom`, peinte à chaque peinture depuis l'image cuite, bande par bande, sans
  // être gardée (ressources::peindre_image_cuite) : pour une grande image, le fond, qui ne sert
  // qu'à repeindre ce que l'écran découvre. Le contrôle doit avoir la taille logique de l'image ;
  // sinon, ou à un rapport sans image cuite, l'image est prise et gardée comme par definir_image.
  void definir_image_cuite(const QString& nom);
  const QPixmap& image() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void definir_opacite();

  // Vrai quand l'image cuite se peint telle quelle : même taille, rapport cuit.
  bool peinte_depuis_la_cuisson() const;

  mutable QPixmap image_;
  mutable std::function<QPixmap()> source_;
  QString nom_cuit_;
};

}  // namespace veltor::plateforme

// Une fenêtre Qt vide de la taille de la fenêtre principale, qui attend d'être fermée : le
// point de comparaison du banc de démarrage (ce que coûte la boîte à outils seule).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget fenetre;
  fenetre.resize(592, 279);
  fenetre.show();
  return application.exec();
}

// Le chronomètre du démarrage d'un programme à fenêtre, vu du serveur X :
//
//   veltor95-chrono-demarrage [--attente MS] -- PROGRAMME ARGUMENTS...
//
// Lance le programme et imprime une ligne :
//   carte_ms P  peinture_ms Q  cpu_peinture_ms R  cpu_ms S  memoire_kio T
// carte : du lancement (juste avant fork/exec) à la première fenêtre de premier niveau
// montrée (MapNotify) ; peinture : à la première chose dessinée dans cette fenêtre (extension
// DAMAGE) ; cpu_peinture : le temps de processeur de tous ses fils d'exécution à ce moment ;
// puis le programme vit encore MS millisecondes (1000 par défaut), pour que le travail
// remis après la première peinture soit compté, et il est tué : cpu et memoire sont alors
// son temps de processeur total et sa mémoire de pointe (getrusage des enfants).
//
// Le programme n'a rien à faire de particulier : le jeu, une fenêtre Qt vide et un jeu
// d'un autre projet se mesurent de la même façon.
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using horloge = std::chrono::steady_clock;

double millisecondes(horloge::time_point debut, horloge::time_point fin) {
  return std::chrono::duration<double, std::milli>(fin - debut).count();
}

// Le temps de processeur de tous les fils d'exécution vivants du processus, en ms
// (/proc/PID/task/*/schedstat, en nanosecondes : plus fin que les tics de /proc/PID/stat).
double cpu_des_fils_ms(pid_t pid) {
  const std::string dossier = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(dossier.c_str());
  if (d == nullptr) return -1;
  double total = 0;
  while (const dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream f(dossier + "/" + e->d_name + "/schedstat");
    unsigned long long ns = 0;
    if (f >> ns) total += static_cast<double>(ns) / 1e6;
  }
  closedir(d);
  return total;
}

[[noreturn]] void echec(const char* texte) {
  std::fprintf(stderr, "veltor95-chrono-demarrage : %s\n", texte);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int attente_ms = 1000;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--attente") == 0 && i + 1 < argc) attente_ms = std::atoi(argv[++i]);
  }
  if (i + 1 >= argc) {
    std::fprintf(stderr, "usage : veltor95-chrono-demarrage [--attente MS] -- PROGRAMME ARGS...\n");
    return 2;
  }
  char** commande = argv + i + 1;

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) echec("pas de serveur X ($DISPLAY)");
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
  if (damage == nullptr || !damage->present) echec("le serveur X n'a pas l'extension DAMAGE");
  free(xcb_damage_query_version_reply(
      x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
  const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, racine, XCB_CW_EVENT_MASK, &masque);
  xcb_flush(x);
  // L'abonnement est en place avant le lancement : aucune fenêtre ne peut nous échapper.
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

  const horloge::time_point debut = horloge::now();
  const pid_t pid = fork();
  if (pid < 0) echec("fork impossible");
  if (pid == 0) {
    close(xcb_get_file_descriptor(x));
    execvp(commande[0], commande);
    std::_Exit(127);
  }

  // Chaque fenêtre de premier niveau est guettée dès sa création, avant d'être montrée :
  // la première peinture ne peut pas précéder l'abonnement.
  std::set<xcb_window_t> guettees;
  std::optional<xcb_window_t> montree;
  std::optional<horloge::time_point> carte, peinture;
  double cpu_peinture = -1;
  const horloge::time_point limite = debut + std::chrono::seconds(20);
  int statut = 0;
  bool fini = false;
  while (!peinture && !fini && horloge::now() < limite) {
    pollfd p{xcb_get_file_descriptor(x), POLLIN, 0};
    poll(&p, 1, 5);
    if (waitpid(pid, &statut, WNOHANG) == pid) fini = true;
    while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
      const horloge::time_point maintenant = horloge::now();
      const int type = e->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        const auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
        if (c->parent == racine && !c->override_redirect) {
          xcb_damage_create(x, xcb_generate_id(x), c->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          guettees.insert(c->window);
          xcb_flush(x);
        }
      } else if (type == XCB_MAP_NOTIFY) {
        const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (!montree && !m->override_redirect && guettees.count(m->window) != 0) {
          montree = m->window;
          carte = maintenant;
        }
      } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
        const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
        if (montree && d->drawable == *montree && !peinture) {
          peinture = maintenant;
          cpu_peinture = cpu_des_fils_ms(pid);
        }
      }
      free(e);
    }
  }
  if (!fini) {
    if (peinture) usleep(static_cast<useconds_t>(attente_ms) * 1000);
    kill(pid, SIGKILL);
  }
  rusage usage{};
  if (!fini) waitpid(pid, &statut, 0);
  getrusage(RUSAGE_CHILDREN, &usage);
  xcb_disconnect(x);
  if (!carte || !peinture) {
    std::fprintf(stderr, "veltor95-chrono-demarrage : %s n'a montré ni peint aucune fenêtre\n",
                 commande[0]);
    return 1;
  }
  const double cpu = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
                     (static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
  std::printf("carte_ms %.1f peinture_ms %.1f cpu_peinture_ms %.1f cpu_ms %.1f memoire_kio %ld\n",
              millisecondes(debut, *carte), millisecondes(debut, *peinture), cpu_peinture, cpu,
              usage.ru_maxrss);
  return 0;
}

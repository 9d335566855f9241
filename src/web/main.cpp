// The browser build's entry point: the page's one game.
#include "web/WebGame.h"

int main() { return tirvo::web::StartWebGame(); }

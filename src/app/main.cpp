#include <iostream>

int main() {
  std::cout << "Morvex" << std::endl;
  return 0;
}

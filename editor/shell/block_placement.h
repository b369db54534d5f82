#pragma once
// The order in which a copied or moved block's destination cells are visited.

namespace pellan {

// Destination positions destination..destination + size, ascending when the block moves
// towards smaller positions (or stays), descending when it moves towards larger ones, so
// that each source cell is read before its own place is written.
struct PlacementOrder {
  int first;
  int last;
  int step;  // +1 or -1
};

PlacementOrder DestinationOrder(int destination, int size, int shift);

}  // namespace pellan

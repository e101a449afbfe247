SS "set1.sym"
PS 0.000 5.000 0.100 0.000 "No data available for this type of graph..."
PS 0.000 4.500 0.100 0.000 "Press any key to continue"

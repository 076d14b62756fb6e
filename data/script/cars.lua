-- The cars; each has its folder cars/NAME/ and its meshes in mesh/car_NAME/.

cars = {
	'buggy',
}
